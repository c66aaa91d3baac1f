#include "platform/vcl/Filer.h"

#include "platform/vcl/Component.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/Streams.h"

#include <algorithm>

namespace tovrel {

namespace {

constexpr char kSignature[4] = {'T', 'V', 'C', '1'};
enum TValueTag : std::uint8_t { vaInt32 = 1, vaFalse = 2, vaTrue = 3, vaString = 4, vaBinary = 5 };

[[noreturn]] void InvalidFormat()
{
    throw EReadError("Invalid stream format");
}

} // namespace

// ---- TWriter

void TWriter::WriteDescendent(TComponent* instance, TComponent* ancestor)
{
    Stream().WriteBuffer(kSignature, sizeof kSignature);
    WriteTree(instance, ancestor);
}

void TWriter::WriteTree(TComponent* instance, TComponent* ancestor)
{
    WriteText(instance->ClassName());
    WriteText(instance->Name());
    ancestor_ = ancestor;
    if (auto* defines = dynamic_cast<TDefinesProperties*>(instance))
        defines->DefineProperties(this);
    WriteText("");
    for (int i = 0; i < instance->ComponentCount(); ++i) {
        TComponent* child = instance->Components(i);
        if (child->Name().empty())
            continue; // a reader could not find it again
        WriteTree(child, ancestor ? ancestor->FindComponent(child->Name()) : nullptr);
    }
    WriteText("");
}

void TWriter::WriteText(const std::string& text)
{
    Stream().WriteValue(std::uint32_t(text.size()));
    Stream().WriteBuffer(text.data(), std::int64_t(text.size()));
}

void TWriter::WriteInteger(std::int32_t value)
{
    Stream().WriteValue(std::uint8_t(vaInt32));
    Stream().WriteValue(value);
}

void TWriter::WriteBoolean(bool value)
{
    Stream().WriteValue(std::uint8_t(value ? vaTrue : vaFalse));
}

void TWriter::WriteString(const std::string& value)
{
    Stream().WriteValue(std::uint8_t(vaString));
    WriteText(value);
}

void TWriter::DefineProperty(const std::string& name, const TReaderProc& /*readData*/, const TWriterProc& writeData,
                             bool hasData)
{
    if (!hasData || !writeData)
        return;
    WriteText(name);
    writeData(*this);
}

void TWriter::DefineBinaryProperty(const std::string& name, const TStreamProc& /*readData*/,
                                   const TStreamProc& writeData, bool hasData)
{
    if (!hasData || !writeData)
        return;
    TMemoryStream data;
    writeData(data);
    WriteText(name);
    Stream().WriteValue(std::uint8_t(vaBinary));
    Stream().WriteValue(std::uint32_t(data.Size()));
    Stream().WriteBuffer(data.Memory(), data.Size());
}

// ---- TReader

void TReader::ReadComponent(TComponent* root)
{
    char signature[sizeof kSignature];
    if (Stream().Read(signature, sizeof signature) != sizeof signature ||
        !std::equal(signature, signature + sizeof signature, kSignature))
        InvalidFormat();
    root->BeginLoading();
    try {
        ReadTree(root);
    } catch (...) {
        root->EndLoading();
        throw;
    }
    root->EndLoading();
}

void TReader::ReadTree(TComponent* instance)
{
    const std::string className = ReadText();
    const std::string name = ReadText();
    if (className != instance->ClassName())
        throw EReadError("A " + className + " cannot be read into a " + instance->ClassName());
    for (std::string property = ReadText(); !property.empty(); property = ReadText()) {
        property_ = property;
        found_ = false;
        if (auto* defines = dynamic_cast<TDefinesProperties*>(instance))
            defines->DefineProperties(this);
        if (!found_)
            throw EReadError("Error reading " + name + "." + property + ": property does not exist");
    }
    for (;;) {
        const std::int64_t start = Stream().Position();
        if (ReadText().empty())
            break;
        const std::string childName = ReadText();
        Stream().SetPosition(start);
        TComponent* child = instance->FindComponent(childName);
        if (!child)
            throw EReadError("Component " + childName + " not found in " + name);
        child->BeginLoading();
        ReadTree(child);
    }
}

std::uint32_t TReader::ReadLength()
{
    const auto length = Stream().ReadValue<std::uint32_t>();
    // A damaged length must not become a huge allocation.
    if (std::int64_t(length) > Stream().Size() - Stream().Position())
        InvalidFormat();
    return length;
}

std::string TReader::ReadText()
{
    std::string text(ReadLength(), '\0');
    Stream().ReadBuffer(text.data(), std::int64_t(text.size()));
    return text;
}

std::uint8_t TReader::ReadTag()
{
    return Stream().ReadValue<std::uint8_t>();
}

std::int32_t TReader::ReadInteger()
{
    if (ReadTag() != vaInt32)
        InvalidFormat();
    return Stream().ReadValue<std::int32_t>();
}

bool TReader::ReadBoolean()
{
    const std::uint8_t tag = ReadTag();
    if (tag != vaTrue && tag != vaFalse)
        InvalidFormat();
    return tag == vaTrue;
}

std::string TReader::ReadString()
{
    if (ReadTag() != vaString)
        InvalidFormat();
    return ReadText();
}

void TReader::DefineProperty(const std::string& name, const TReaderProc& readData, const TWriterProc& /*writeData*/,
                             bool /*hasData*/)
{
    if (found_ || name != property_ || !readData)
        return;
    found_ = true;
    readData(*this);
}

void TReader::DefineBinaryProperty(const std::string& name, const TStreamProc& readData,
                                   const TStreamProc& /*writeData*/, bool /*hasData*/)
{
    if (found_ || name != property_ || !readData)
        return;
    found_ = true;
    if (ReadTag() != vaBinary)
        InvalidFormat();
    TMemoryStream data;
    const std::uint32_t size = ReadLength();
    data.SetSize(size);
    Stream().ReadBuffer(data.Memory(), size);
    data.SetPosition(0);
    readData(data);
}

} // namespace tovrel

/*
 * Writes a component tree to a stream and reads it back into a tree that already exists. TWriter
 * walks the tree writing each component's class name, its name, its defined properties and then
 * its named owned components, and closes each level with an empty text. TReader follows the same
 * layout and asks the component's DefineProperties to claim each property name it reads.
 * DefineProperties calls the filer's DefineProperty in both directions, so one piece of code names
 * a component's properties for writing and for reading. Every text is a 32-bit length followed by
 * its bytes, and every value starts with a one-byte tag.
 */
#include "platform/vcl/Filer.h"

#include "platform/vcl/Collection.h"
#include "platform/vcl/Component.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/Streams.h"

#include <algorithm>

namespace tovrel {

namespace {

// The four bytes have no terminator, and ReadComponent compares them byte by byte.
constexpr char kSignature[4] = {'T', 'V', 'C', '1'};
// The tag byte comes before each value; vaNull also ends a collection and vaList starts each of
// its items.
enum TValueTag : std::uint8_t {
    vaNull = 0,
    vaInt32 = 1,
    vaFalse = 2,
    vaTrue = 3,
    vaString = 4,
    vaBinary = 5,
    vaCollection = 6,
    vaList = 7
};

[[noreturn]] void InvalidFormat()
{
    throw EReadError("Invalid stream format");
}

} // namespace

void DefineTextProperty(TFiler* filer, const std::string& name, std::string& text)
{
    // The reader assigns text only when the stream names this property, and the writer writes it
    // only when it is not empty, so an empty text leaves the reader's value as it was.
    filer->DefineProperty(
        name, [&text](TReader& reader) { text = reader.ReadString(); },
        [&text](TWriter& writer) { writer.WriteString(text); }, !text.empty());
}

// ---- TWriter

void TWriter::WriteDescendent(TComponent* instance, TComponent* ancestor)
{
    // The signature is written once, at the root only, because the owned components are written by
    // WriteTree directly.
    Stream().WriteBuffer(kSignature, sizeof kSignature);
    WriteTree(instance, ancestor);
}

void TWriter::WriteTree(TComponent* instance, TComponent* ancestor)
{
    WriteText(instance->ClassName());
    WriteText(instance->Name());
    // This is set before WriteProperties so hasData in DefineProperties compares with the matching
    // ancestor; the children's calls overwrite it afterwards.
    ancestor_ = ancestor;
    WriteProperties(instance);
    for (int i = 0; i < instance->ComponentCount(); ++i) {
        TComponent* child = instance->Components(i);
        if (child->Name().empty())
            continue; // a reader could not find it again
        // The child's ancestor is the ancestor's owned component of the same name, or null when
        // there is none, so that child is written in full.
        WriteTree(child, ancestor ? ancestor->FindComponent(child->Name()) : nullptr);
    }
    // An empty class name closes this component's children; ReadTree stops on it.
    WriteText("");
}

void TWriter::WriteProperties(TObject* instance)
{
    if (auto* defines = dynamic_cast<TDefinesProperties*>(instance))
        defines->DefineProperties(this);
    // An object that does not mix in TDefinesProperties writes only this empty name.
    WriteText("");
}

void TWriter::WriteCollection(const TCollection& collection)
{
    Stream().WriteValue(std::uint8_t(vaCollection));
    // The items are written with no ancestor, and the owner's ancestor is put back for its
    // remaining properties.
    TPersistent* const ancestor = ancestor_;
    ancestor_ = nullptr;
    for (int i = 0; i < collection.Count(); ++i) {
        // For example, two items that define nothing are written as vaCollection, vaList, empty
        // text, vaList, empty text, vaNull.
        Stream().WriteValue(std::uint8_t(vaList));
        WriteProperties(collection.Items(i));
    }
    Stream().WriteValue(std::uint8_t(vaNull));
    ancestor_ = ancestor;
}

void TWriter::WriteText(const std::string& text)
{
    // An empty text is just four zero bytes, and that is the terminator used everywhere.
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
    // With hasData false not even the name is written, so a reader keeps its current value.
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
    // The bytes are collected first so their size can be written ahead of them.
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
    // EndLoading runs on the root whether reading succeeds or throws, and then the exception goes
    // on.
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
    // The class must match exactly; the name from the stream is used only in error messages.
    if (className != instance->ClassName())
        throw EReadError("A " + className + " cannot be read into a " + instance->ClassName());
    ReadProperties(instance, name);
    for (;;) {
        // This looks ahead at the child's class name and name, then rewinds so the child's
        // ReadTree reads the header again and checks the class.
        const std::int64_t start = Stream().Position();
        if (ReadText().empty())
            break;
        const std::string childName = ReadText();
        Stream().SetPosition(start);
        TComponent* child = instance->FindComponent(childName);
        if (!child)
            throw EReadError("Component " + childName + " not found in " + name);
        // The child is put into the loading state before its properties are read.
        child->BeginLoading();
        ReadTree(child);
    }
}

void TReader::ReadProperties(TObject* instance, const std::string& path)
{
    // DefineProperties runs once for each name read; the DefineProperty with that name reads the
    // value, and a name that nothing claims raises an error.
    for (std::string property = ReadText(); !property.empty(); property = ReadText()) {
        property_ = property;
        found_ = false;
        if (auto* defines = dynamic_cast<TDefinesProperties*>(instance))
            defines->DefineProperties(this);
        if (!found_)
            throw EReadError("Error reading " + path + "." + property + ": property does not exist");
    }
}

void TReader::ReadCollection(TCollection& collection)
{
    if (ReadTag() != vaCollection)
        InvalidFormat();
    // The items' properties are read inside the collection's own property.
    struct TRestore {
        TReader& reader;
        TCollection& collection;
        std::string property;
        ~TRestore()
        {
            collection.EndUpdate();
            reader.property_ = property;
            reader.found_ = true;
        }
    } restore{*this, collection, property_};
    collection.BeginUpdate();
    collection.Clear();
    for (std::uint8_t tag = ReadTag(); tag != vaNull; tag = ReadTag()) {
        if (tag != vaList)
            InvalidFormat();
        // Count is read after Add, hence the minus one; the third item of Columns is named
        // "Columns[2]".
        ReadProperties(collection.Add(), restore.property + "[" + std::to_string(collection.Count() - 1) + "]");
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
    // The first matching definition wins; later ones with the same name see found_ already set.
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
    // The stream is rewound so readData starts at the first byte.
    data.SetPosition(0);
    readData(data);
}

} // namespace tovrel

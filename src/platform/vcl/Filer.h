#pragma once
// The component stream: TWriter writes a component, and the components it
// owns, as the properties each one defines (TDefinesProperties);
// TReader reads such a stream back into an existing component tree (forms
// are built in code), keeping every component read in the loading state
// until the end and then calling Loaded once each, owner first.
//
// Layout: a signature, then per component its class name, its name, its
// properties (name, typed value) up to an empty name, its owned components
// that wrote anything, and an empty class name. A collection is a typed
// value too: per item a marker and the item's properties up to an empty name,
// then an end marker.
#include "platform/vcl/Object.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tovrel {

class TCollection;
class TComponent;
class TFiler;
class TReader;
class TStream;
class TWriter;

using TReaderProc = std::function<void(TReader& reader)>;
using TWriterProc = std::function<void(TWriter& writer)>;
using TStreamProc = std::function<void(TStream& stream)>;

// Mixed into a component whose stream carries properties beyond the
// published ones: DefineProperties names each to the filer.
class TDefinesProperties {
public:
    virtual ~TDefinesProperties() = default;

protected:
    friend class TReader;
    friend class TWriter;
    virtual void DefineProperties(TFiler* filer) = 0;
};

class TFiler : public TObject {
public:
    explicit TFiler(TStream& stream) : stream_(stream) {}

    // A property beyond the published ones, held by the reader and writer
    // procedures; hasData says whether it is written at all (usually: it
    // differs from the ancestor's value, or from the default without one).
    virtual void DefineProperty(const std::string& name, const TReaderProc& readData, const TWriterProc& writeData,
                                bool hasData) = 0;
    // The same as raw bytes: the procedures read or write a stream of their own.
    virtual void DefineBinaryProperty(const std::string& name, const TStreamProc& readData,
                                      const TStreamProc& writeData, bool hasData) = 0;

    // While writing: the component whose values count as the defaults, or null.
    TPersistent* Ancestor() const { return ancestor_; }

protected:
    TStream& Stream() const { return stream_; }
    TPersistent* ancestor_ = nullptr;

private:
    TStream& stream_;
};

class TWriter : public TFiler {
public:
    using TFiler::TFiler;

    void WriteComponent(TComponent* instance) { WriteDescendent(instance, nullptr); }
    // Only what differs from `ancestor` (and its owned components of the same names).
    void WriteDescendent(TComponent* instance, TComponent* ancestor);

    void WriteInteger(std::int32_t value);
    void WriteBoolean(bool value);
    void WriteString(const std::string& value);
    // Each item with the properties it defines (an item that defines none
    // is written empty); items have no ancestor.
    void WriteCollection(const TCollection& collection);

    void DefineProperty(const std::string& name, const TReaderProc& readData, const TWriterProc& writeData,
                        bool hasData) override;
    void DefineBinaryProperty(const std::string& name, const TStreamProc& readData, const TStreamProc& writeData,
                              bool hasData) override;

private:
    void WriteTree(TComponent* instance, TComponent* ancestor);
    void WriteProperties(TObject* instance);
    void WriteText(const std::string& text);
};

class TReader : public TFiler {
public:
    using TFiler::TFiler;

    // Reads the stream into `root` and the components it owns, by name.
    // A wrong class, an unknown component or property, or a damaged stream
    // raise EReadError; Loaded still runs for what was read.
    void ReadComponent(TComponent* root);

    std::int32_t ReadInteger();
    bool ReadBoolean();
    std::string ReadString();
    // Empties the collection and adds one item per item read, reading its
    // properties into it; on an error the items read so far stay.
    void ReadCollection(TCollection& collection);

    void DefineProperty(const std::string& name, const TReaderProc& readData, const TWriterProc& writeData,
                        bool hasData) override;
    void DefineBinaryProperty(const std::string& name, const TStreamProc& readData, const TStreamProc& writeData,
                              bool hasData) override;

private:
    void ReadTree(TComponent* instance);
    // Up to the empty name; `path` names the instance in errors.
    void ReadProperties(TObject* instance, const std::string& path);
    std::string ReadText();
    std::uint8_t ReadTag();
    std::uint32_t ReadLength();

    std::string property_; // the property being read
    bool found_ = false;
};

// A text property, written when it is not empty.
void DefineTextProperty(TFiler* filer, const std::string& name, std::string& text);

} // namespace tovrel

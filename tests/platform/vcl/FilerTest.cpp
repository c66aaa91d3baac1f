/*
 * Tests that the component writer and reader round-trip a tree of owned components, including
 * values stored beyond published properties, and that a read fails cleanly on a bad stream.
 * TStored defines three extra values and logs each one it reads, plus its own Loaded call, into a
 * log shared by the whole tree. That log lets a test check the order: every property is read
 * first, and Loaded runs for each component only afterwards. The descendant test shows that a
 * value equal to the ancestor's is left out of the stream. The error test shows that csLoading is
 * cleared even when reading throws.
 */
#include "platform/vcl/Filer.h"
#include "platform/vcl/Component.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/Streams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tovrel::test {
namespace {

using TLog = std::vector<std::string>;

// A component with a text, a number and some bytes beyond its published
// properties; each is written only when it differs from the ancestor's.
class TStored : public TComponent, public TDefinesProperties {
public:
    // The log is held by reference, so it must outlive every component built on it. The name is
    // what lets the reader match a stored child to an existing child of the same name.
    TStored(TComponent* owner, const std::string& name, TLog& log) : TComponent(owner), log_(log) { SetName(name); }

    std::string Text;
    int Number = 0;
    std::vector<std::uint8_t> Bytes;
    // Overwritten by each Read, so after loading it reflects only the last value this component
    // read.
    bool LoadingWhenRead = false;

protected:
    // Each definition pairs a reader and a writer with a flag that decides whether the value is
    // written at all. With an ancestor, Text and Number are written only when they differ from it.
    // With no ancestor, they are written only when they differ from empty or zero. For example,
    // ancestor Number 1 and own Number 2 gives true, so 2 is written. Bytes ignore the ancestor
    // and are written whenever they are non-empty.
    void DefineProperties(TFiler* filer) override
    {
        // Null both when no ancestor is given and when the ancestor is not a TStored, so either
        // case falls back to the default comparisons.
        const auto* ancestor = dynamic_cast<const TStored*>(filer->Ancestor());
        filer->DefineProperty(
            "Text", [this](TReader& r) { Read("Text", [&] { Text = r.ReadString(); }); },
            [this](TWriter& w) { w.WriteString(Text); }, ancestor ? ancestor->Text != Text : !Text.empty());
        filer->DefineProperty(
            "Number", [this](TReader& r) { Read("Number", [&] { Number = r.ReadInteger(); }); },
            [this](TWriter& w) { w.WriteInteger(Number); }, ancestor ? ancestor->Number != Number : Number != 0);
        filer->DefineBinaryProperty(
            "Bytes", [this](TStream& s) { Read("Bytes", [&] { Bytes = s.ReadAll(); }); },
            [this](TStream& s) { s.WriteBuffer(Bytes.data(), std::int64_t(Bytes.size())); }, !Bytes.empty());
    }
    void Loaded() override
    {
        TComponent::Loaded();
        log_.push_back(Name() + " loaded");
    }

private:
    // Samples csLoading before running the read and logs only after it succeeds, so the log
    // follows stream order and shows whether the reader had the component marked as loading.
    template <class F> void Read(const std::string& property, F read)
    {
        LoadingWhenRead = ComponentState().Contains(csLoading);
        read();
        log_.push_back(Name() + "." + property);
    }
    // Shared by every TStored of one test, which is why the log interleaves entries from owner and
    // children.
    TLog& log_;
};

TEST(FilerTest, AComponentTreeRoundTripsAndIsLoadedAfterReading)
{
    TLog log;
    TStored source(nullptr, "Form", log);
    auto* sourceChild = new TStored(&source, "Slider", log);
    // With nothing to write, Quiet's only trace in the log is its Loaded line, which proves Loaded
    // reaches children that stored no values.
    new TStored(&source, "Quiet", log); // writes nothing of its own
    source.Text = "你好";
    sourceChild->Number = -7;
    sourceChild->Bytes = {1, 0, 255};
    TMemoryStream stream;
    TWriter(stream).WriteComponent(&source);

    // The target tree must already hold children with the same names, because ReadComponent fills
    // existing components here.
    TStored target(nullptr, "Form", log);
    auto* targetChild = new TStored(&target, "Slider", log);
    new TStored(&target, "Quiet", log);
    stream.SetPosition(0);
    // Cleared so that the expected log below holds only entries made while reading.
    log.clear();
    TReader(stream).ReadComponent(&target);
    EXPECT_EQ("你好", target.Text);
    EXPECT_EQ(-7, targetChild->Number);
    EXPECT_EQ((std::vector<std::uint8_t>{1, 0, 255}), targetChild->Bytes);
    EXPECT_TRUE(targetChild->LoadingWhenRead);
    EXPECT_FALSE(targetChild->ComponentState().Contains(csLoading));
    // Every property entry comes before any Loaded entry. Loaded then runs owner first, then the
    // children in creation order.
    EXPECT_EQ((TLog{"Form.Text", "Slider.Number", "Slider.Bytes", "Form loaded", "Slider loaded", "Quiet loaded"}),
              log);
}

TEST(FilerTest, OnlyWhatDiffersFromTheAncestorIsWritten)
{
    TLog log;
    TStored ancestor(nullptr, "Form", log), descendant(nullptr, "Form", log);
    ancestor.Text = descendant.Text = "same";
    ancestor.Number = 1;
    descendant.Number = 2;
    TMemoryStream stream;
    // Text equals the ancestor's and is skipped. Number 2 differs from 1 and is written. Bytes are
    // empty and skipped.
    TWriter(stream).WriteDescendent(&descendant, &ancestor);

    TStored target(nullptr, "Form", log);
    target.Text = "kept";
    stream.SetPosition(0);
    TReader(stream).ReadComponent(&target);
    // Text was never in the stream, so the value set before reading survives.
    EXPECT_EQ("kept", target.Text);
    EXPECT_EQ(2, target.Number);
}

TEST(FilerTest, BadStreamsRaiseAReadErrorAndLeaveNothingLoading)
{
    TLog log;
    TStored source(nullptr, "Form", log);
    source.Text = "text";
    source.Bytes = {9, 9};
    TMemoryStream good;
    TWriter(good).WriteComponent(&source);
    // A copy of a valid stream, used to build damaged variants.
    const std::vector<std::uint8_t> bytes = good.Bytes();

    const struct {
        const char* Name;
        std::vector<std::uint8_t> Stream;
    } cases[] = {
        {"empty", {}},
        {"another signature", {'X', 'X', 'X', 'X'}},
        {"cut short", {bytes.begin(), bytes.end() - 6}},
        {"a length beyond the end",
         [&] {
             auto b = bytes;
             // The case name says these two writes make the stored length run past the end of the
             // stream.
             b[4] = 0xFF; // the class name's length
             b[7] = 0x7F;
             return b;
         }()},
    };
    // Each case gets a fresh stream and target, so a failure in one case cannot leave state that
    // affects the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemoryStream stream;
        stream.WriteBuffer(c.Stream.data(), std::int64_t(c.Stream.size()));
        stream.SetPosition(0);
        TStored target(nullptr, "Form", log);
        EXPECT_THROW(TReader(stream).ReadComponent(&target), EReadError);
        // Even when reading throws, the component must not stay marked as loading.
        EXPECT_FALSE(target.ComponentState().Contains(csLoading));
    }

    // A component of another class, or one the tree does not have.
    TComponent other(nullptr);
    good.SetPosition(0);
    // The valid stream was written by a TStored, so reading it into a plain TComponent must fail
    // instead of skipping the values.
    EXPECT_THROW(TReader(good).ReadComponent(&other), EReadError);
}

} // namespace
} // namespace tovrel::test

// Bitmap subtitles end to end: decoded, queued and blended into the shown pictures.
#include "media/loader/FFmpegLoaderEntries.h"
#include "platform/rtl/Sync.h"
#include "player/Playback.h"
#include "player/PlayerState.h"

#include "PlayerClips.h"
#include "PlayerTestSupport.h"

namespace tovrel::test {
namespace {

class SubtitleTest : public TPlayerOnHostTest {
protected:
    const TSubtitleBlock block;
};

TEST_F(SubtitleTest, TheBlockIsBlendedIntoThePicturesWhileItShows)
{
    player->Options.framedrop = 0; // a loaded machine must not drop the pictures this looks at
    const std::string clip = SubtitleClipPath(block).string();
    ASSERT_TRUE(player->Open(clip, &host, false)) << player->LastErrMsg();
    EXPECT_GE(player->SubtitleStreamIndex(), 0);
    const int inside = block.x + block.width / 2, insideY = block.y + block.height / 2;
    EXPECT_TRUE(WaitUntil([&] { return GreenAt(*player, inside, insideY) > 200; }));
    EXPECT_LT(GreenAt(*player, block.x - 10, insideY), 40) << "beside the block the picture stays dark";
}

TEST_F(SubtitleTest, DisableVideoAlsoDropsTheSubtitles)
{
    player->Options.DisableVideo = true;
    const std::string clip = SubtitleClipPath(block).string();
    EXPECT_FALSE(player->Open(clip, &host, false));
    EXPECT_EQ(player->LastErrMsg(), clip + ": could not open codecs, no stream to play.");
}

// A kind the player does not play is refused, but a stream of another kind is
// first refused as not matching: the kind of the stream is checked first.
TEST_F(SubtitleTest, AStreamOfAnotherKindIsRefusedAsNotMatchingFirst)
{
    const std::string clip = SubtitleClipPath(block).string();
    ASSERT_TRUE(player->Open(clip, &host, true)) << player->LastErrMsg();
    const int video = player->VideoStreamIndex();
    ASSERT_GE(player->SubtitleStreamIndex(), 0); // the current stream other kinds fall back on
    {
        TPumpingLock lock(player->Engine().FDataLock);
        EXPECT_FALSE(SwitchStream(*player->Engine().FVideoState.load(), AVMEDIA_TYPE_DATA, video));
    }
    EXPECT_EQ(player->LastErrMsg(), "the stream type is not matched.");
    EXPECT_EQ(player->VideoStreamIndex(), video);
}

} // namespace
} // namespace tovrel::test

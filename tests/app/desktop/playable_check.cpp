// Checks that media files play to their end, as a player meets them: each
// opens (an MP4 without its index does not), and its pictures decode with no
// damage. Prints one line a file; exits 1 when one does not play.
//   playable_check FILE...
#include "support/DecodedTimeline.h"

#include <cstdio>

using namespace tovrel::test::media;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: playable_check FILE...\n");
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const DecodedTimeline timeline = DecodeTimeline(argv[i]);
        const double last = timeline.pictures.empty() ? 0.0 : timeline.pictures.back().time;
        std::printf("%s\topened=%d\tpictures=%zu\terrors=%d\tlast_s=%.2f\n", argv[i], int(timeline.opened),
                    timeline.pictures.size(), timeline.errors, last);
        if (!timeline.opened || timeline.pictures.empty() || timeline.errors > 0)
            status = 1;
    }
    return status;
}

// What a video file decodes to, for the end-to-end scripts: prints
// "CODEC WIDTHxHEIGHT FRAMES", or the reason it cannot be read (status 1).
#include <cstdio>

#include "tests/support/DecodedVideo.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: video_info FILE\n");
        return 2;
    }
    const DecodedVideo video = DecodedVideo::read(argv[1]);
    if (!video.error.empty()) {
        std::fprintf(stderr, "video_info: %s\n", video.error.c_str());
        return 1;
    }
    std::printf("%s %dx%d %zu\n", video.codec.c_str(), video.width, video.height,
                video.frames.size());
    return 0;
}

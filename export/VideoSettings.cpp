/*
 * Maps output extensions to formats and names, and derives a GIF's frame delay and frame counts
 * from the rate.
 */
#include "export/VideoSettings.h"

#include <cmath>

const char* const VideoSettings::kFileNames = "FILE.mp4, FILE.webm, FILE.gif or FILE.apng";

std::optional<VideoSettings::Format> VideoSettings::formatOf(const std::string& extension) {
    if (extension == "mp4") return Format::Mp4;
    if (extension == "webm") return Format::Webm;
    if (extension == "gif") return Format::Gif;
    if (extension == "apng") return Format::Apng;
    return std::nullopt;
}

const char* VideoSettings::name(Format format) {
    switch (format) {
        case Format::Mp4:
            return "MP4";
        case Format::Webm:
            return "WebM";
        case Format::Gif:
            return "GIF";
        case Format::Apng:
            return "APNG";
    }
    return "";
}

void VideoSettings::setFps(int asked) {
    fps = asked;
    // 30 fps gives lround(3.33) = 3 cs, so rate() plays 33.3 a second.
    if (format == Format::Gif) gifDelay = static_cast<int>(std::lround(100.0 / fps));
}

double VideoSettings::framesIn(double seconds) const {
    // 10 s at a 3 cs GIF delay: 333.3, rounded to 333 frames.
    return std::round(seconds * rate());
}

/*
 * Opens a container, picks its best video stream and decodes each of that stream's packets through
 * FFmpeg's send and receive loop, turning every frame the decoder returns into packed RGB with its
 * start time. Reader owns all the FFmpeg objects and frees them in its destructor, so each early
 * return in read leaves nothing allocated. keep reuses one scaler across frames. A failure stops
 * reading and returns the frames decoded so far, with a message in error.
 */
#include "tests/support/DecodedVideo.h"

#include <cstdlib>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

// The FFmpeg message for a negative status code, used in the error strings read returns.
std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

struct Reader {
    AVFormatContext* container = nullptr;
    AVCodecContext* decoder = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;

    // The FFmpeg free functions accept null pointers, so a Reader left by any early return in read
    // frees only what it got.
    ~Reader() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&decoder);
        avformat_close_input(&container);
    }
};

// The frame as RGB, by the matrix and range the frame says it has.
void keep(Reader& r, const AVStream* stream, DecodedVideo& out) {
    const AVFrame* f = r.frame;
    // The cached context is reused while the frame's format and size stay the same. Source and
    // target sizes match, so only the pixel format changes.
    r.scaler = sws_getCachedContext(r.scaler, f->width, f->height, AVPixelFormat(f->format),
                                    f->width, f->height, AV_PIX_FMT_RGB24,
                                    SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    // Only BT.709 is taken as such; every other or unspecified colour space is converted with
    // BT.601 coefficients. The source range is full for JPEG range and limited otherwise, the
    // target is full range, and brightness 0 with contrast and saturation 1 << 16 (1.0 in 16.16)
    // leave the picture unchanged.
    const int space = f->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_ITU601;
    const int* matrix = sws_getCoefficients(space);
    sws_setColorspaceDetails(r.scaler, matrix, f->color_range == AVCOL_RANGE_JPEG, matrix, 1, 0,
                             1 << 16, 1 << 16);
    // Packed rows with no padding: a 640 x 480 frame takes 921600 bytes.
    std::vector<std::uint8_t> rgb(std::size_t(f->width) * f->height * 3);
    std::uint8_t* planes[1] = {rgb.data()};
    const int strides[1] = {f->width * 3};
    sws_scale(r.scaler, f->data, f->linesize, 0, f->height, planes, strides);
    out.frames.push_back(std::move(rgb));
    const std::int64_t pts = f->best_effort_timestamp;
    // For example, pts 3003 with a time base of 1/90000 gives 0.0334 s. A frame with no timestamp
    // gets -1.
    out.starts.push_back(pts == AV_NOPTS_VALUE ? -1.0 : pts * av_q2d(stream->time_base));
}

}  // namespace

DecodedVideo DecodedVideo::read(const std::filesystem::path& path) {
    av_log_set_level(AV_LOG_QUIET);
    DecodedVideo out;
    Reader r;
    int status = avformat_open_input(&r.container, path.c_str(), nullptr, nullptr);
    // The comma operator stores the message, then returns out.
    if (status < 0) return out.error = "open: " + avError(status), out;
    status = avformat_find_stream_info(r.container, nullptr);
    if (status < 0) return out.error = "stream info: " + avError(status), out;
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(r.container, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (index < 0 || !codec) return out.error = "no video stream", out;
    const AVStream* stream = r.container->streams[index];
    r.decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(r.decoder, stream->codecpar);
    status = avcodec_open2(r.decoder, codec, nullptr);
    if (status < 0) return out.error = "decoder: " + avError(status), out;
    out.codec = codec->name;
    out.width = r.decoder->width;
    out.height = r.decoder->height;
    r.frame = av_frame_alloc();
    r.packet = av_packet_alloc();

    // Takes every frame the decoder has ready. EAGAIN (it needs another packet) and EOF (it is
    // flushed) both end normally.
    const auto drain = [&]() -> bool {
        for (;;) {
            const int s = avcodec_receive_frame(r.decoder, r.frame);
            if (s == AVERROR(EAGAIN) || s == AVERROR_EOF) return true;
            if (s < 0) {
                out.error = "decoding: " + avError(s);
                return false;
            }
            keep(r, stream, out);
        }
    };
    // The decoder keeps its own reference to a sent packet, so the packet is unreferenced right
    // after sending. Packets of other streams are dropped unread.
    while ((status = av_read_frame(r.container, r.packet)) >= 0) {
        if (r.packet->stream_index == index) {
            const int s = avcodec_send_packet(r.decoder, r.packet);
            av_packet_unref(r.packet);
            if (s < 0) return out.error = "decoding: " + avError(s), out;
            if (!drain()) return out;
        } else {
            av_packet_unref(r.packet);
        }
    }
    if (status != AVERROR_EOF) return out.error = "reading: " + avError(status), out;
    // A null packet puts the decoder into draining, so drain collects the frames it still holds
    // back.
    avcodec_send_packet(r.decoder, nullptr);
    drain();
    return out;
}

double meanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // 255 is the largest possible mean, so mismatched or empty pictures fail any threshold.
    if (a.size() != b.size() || a.empty()) return 255.0;
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += std::uint64_t(std::abs(int(a[i]) - int(b[i])));
    return double(sum) / double(a.size());
}

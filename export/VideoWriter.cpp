#include "export/VideoWriter.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>

#include "export/GifPalette.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

using Format = VideoSettings::Format;
using Clock = std::chrono::steady_clock;

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

// Everything FFmpeg: the container on our own file, the encoder, the frame
// it reads, the colour conversion.
struct VideoWriter::Codec {
    Target target;
    Format format;
    int width, height;
    std::int64_t nextPts = 0;
    std::int64_t ticks = 1;  // encoder time-base ticks a frame
    int writeError = 0;      // errno of the first failed write or seek

    AVFormatContext* container = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    std::optional<GifPalette> palette;
    bool headerWritten = false;
    bool trailerWritten = false;

    ~Codec() {
        // A muxer frees what it holds (the GIF muxer's last frame, say) only
        // in its trailer: on a failure in between, end it anyway. The file
        // is thrown away, so what this writes, or fails to, does not matter.
        if (headerWritten && !trailerWritten) av_write_trailer(container);
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&encoder);
        if (container) {
            if (container->pb) {
                av_freep(&container->pb->buffer);
                avio_context_free(&container->pb);
            }
            avformat_free_context(container);
        }
    }

    [[noreturn]] void fail(const std::string& what, int code) const {
        // A failed write says why in the system's words (a full disk).
        if (writeError)
            throw Error("cannot write '" + target.name + "': " + std::strerror(writeError));
        throw Error("cannot write '" + target.name + "': " + what + ": " + avError(code));
    }

    static int writeBytes(void* opaque, std::uint8_t* bytes, int size) {
        auto* self = static_cast<Codec*>(opaque);
        errno = 0;
        if (std::fwrite(bytes, 1, std::size_t(size), self->target.out) != std::size_t(size)) {
            self->writeError = errno ? errno : EIO;
            return AVERROR(self->writeError);
        }
        return size;
    }

    static std::int64_t seekTo(void* opaque, std::int64_t offset, int whence) {
        auto* self = static_cast<Codec*>(opaque);
        std::FILE* out = self->target.out;
        if (whence & AVSEEK_SIZE) {
            struct stat st;
            if (fstat(fileno(out), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
            return st.st_size;
        }
        if (fseeko(out, off_t(offset), whence & ~AVSEEK_FORCE) != 0) {
            self->writeError = errno ? errno : EIO;
            return AVERROR(self->writeError);
        }
        return ftello(out);
    }

    void openContainer() {
        static const char* const kMuxers[] = {"mp4", "webm", "gif", "apng"};
        const int status = avformat_alloc_output_context2(&container, nullptr, kMuxers[int(format)],
                                                          target.path.c_str());
        if (status < 0 || !container) fail("no container", status);
        // FFmpeg writes through our own stream: the file was made by the
        // whole-file writer, which renames it when it is done.
        constexpr int kBuffer = 1 << 16;
        auto* buffer = static_cast<unsigned char*>(av_malloc(kBuffer));
        if (!buffer) fail("no buffer", AVERROR(ENOMEM));
        container->pb = avio_alloc_context(buffer, kBuffer, 1, this, nullptr, &Codec::writeBytes,
                                           &Codec::seekTo);
        if (!container->pb) {
            av_free(buffer);
            fail("no stream", AVERROR(ENOMEM));
        }
        container->flags |= AVFMT_FLAG_CUSTOM_IO;
        // A pipe or a terminal: written straight through, never sought in.
        struct stat st;
        if (fstat(fileno(target.out), &st) != 0 || !S_ISREG(st.st_mode)) {
            if (format == Format::Mp4)
                throw Error("cannot write '" + target.name +
                            "': an MP4 is finished by going back into the file, so it must be "
                            "a file, not a pipe or a device (a WebM can be piped)");
            container->pb->seekable = 0;
        }
        // Our own buffer is FFmpeg's; the file's would only hide a failed
        // write until later, and MP4's index is read back from the file.
        std::setvbuf(target.out, nullptr, _IONBF, 0);
    }

    void openEncoder(const VideoSettings& settings) {
        static const char* const kEncoders[] = {"libx264", "libvpx-vp9", "gif", "apng"};
        const AVCodec* codec = avcodec_find_encoder_by_name(kEncoders[int(format)]);
        if (!codec)
            throw Error(std::string("cannot write '") + target.name + "': this FFmpeg has no " +
                        kEncoders[int(format)] + " encoder");
        encoder = avcodec_alloc_context3(codec);
        stream = avformat_new_stream(container, nullptr);
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        if (!encoder || !stream || !frame || !packet) fail("no encoder", AVERROR(ENOMEM));

        encoder->width = width;
        encoder->height = height;
        encoder->sample_aspect_ratio = AVRational{1, 1};
        AVDictionary* options = nullptr;
        const int q = settings.quality;
        switch (format) {
            case Format::Mp4:
            case Format::Webm:
                encoder->pix_fmt = AV_PIX_FMT_YUV420P;
                encoder->time_base = AVRational{1, settings.fps};
                encoder->framerate = AVRational{settings.fps, 1};
                // Tagged as converted: BT.709, the video range.
                encoder->colorspace = AVCOL_SPC_BT709;
                encoder->color_primaries = AVCOL_PRI_BT709;
                encoder->color_trc = AVCOL_TRC_BT709;
                encoder->color_range = AVCOL_RANGE_MPEG;
                if (format == Format::Mp4) {
                    // Quality 0..100 onto x264's constant rate factor 51..1.
                    av_dict_set(&options, "preset", "veryfast", 0);
                    av_dict_set_int(&options, "crf", std::lround(51 - 0.5 * q), 0);
                } else {
                    // Onto VP9's constant quality 63..1; real-time speed (its
                    // defaults cost ten times as much).
                    encoder->bit_rate = 0;
                    av_dict_set_int(&options, "crf", std::lround(63 - 0.62 * q), 0);
                    av_dict_set(&options, "deadline", "realtime", 0);
                    av_dict_set_int(&options, "cpu-used", 8, 0);
                    av_dict_set_int(&options, "row-mt", 1, 0);
                }
                break;
            case Format::Gif:
                encoder->pix_fmt = AV_PIX_FMT_PAL8;
                encoder->time_base = AVRational{1, 100};
                ticks = settings.gifDelay;
                break;
            case Format::Apng:
                encoder->pix_fmt = AV_PIX_FMT_RGB24;
                encoder->time_base = AVRational{1, settings.fps};
                encoder->framerate = AVRational{settings.fps, 1};
                av_dict_set(&options, "pred", "paeth", 0);
                break;
        }
        if (container->oformat->flags & AVFMT_GLOBALHEADER)
            encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        const int opened = avcodec_open2(encoder, codec, &options);
        av_dict_free(&options);
        if (opened < 0) fail("the encoder refused the settings", opened);
        const int copied = avcodec_parameters_from_context(stream->codecpar, encoder);
        if (copied < 0) fail("no stream parameters", copied);
        stream->time_base = encoder->time_base;
        if (format != Format::Gif) stream->avg_frame_rate = AVRational{settings.fps, 1};

        frame->format = encoder->pix_fmt;
        frame->width = width;
        frame->height = height;
        const int allocated = av_frame_get_buffer(frame, 0);
        if (allocated < 0) fail("no frame", allocated);
    }

    void writeHeader(const VideoSettings& settings) {
        AVDictionary* options = nullptr;
        if (format == Format::Mp4) av_dict_set(&options, "movflags", "+faststart", 0);
        // GIF counts the repeats after the first play (-1: play once, 0: for
        // ever); APNG the plays.
        if (format == Format::Gif)
            av_dict_set_int(&options, "loop",
                            settings.plays == 1 ? -1 : std::max(settings.plays - 1, 0), 0);
        if (format == Format::Apng) av_dict_set_int(&options, "plays", settings.plays, 0);
        const int status = avformat_write_header(container, &options);
        av_dict_free(&options);
        if (status < 0) fail("no header", status);
        headerWritten = true;
    }

    void openScaler() {
        if (format != Format::Mp4 && format != Format::Webm) return;
        scaler = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                                SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
        if (!scaler) fail("no colour conversion", AVERROR(ENOMEM));
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        // RGB in full range, YUV in the video range: what the stream says.
        sws_setColorspaceDetails(scaler, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    }

    // Hands what the encoder has ready to the container; with `drain` (no
    // more frames), everything it holds.
    void drainPackets(bool drain) {
        for (;;) {
            const int status = avcodec_receive_packet(encoder, packet);
            if (status == AVERROR(EAGAIN) || (drain && status == AVERROR_EOF)) return;
            if (status < 0) fail("encoding failed", status);
            packet->duration = ticks;
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            const int written = av_interleaved_write_frame(container, packet);
            if (written < 0) fail("writing failed", written);
        }
    }
};

VideoWriter::VideoWriter(const Target& target, const VideoSettings& settings, int width, int height,
                         const std::uint8_t background[3])
    : codec_(std::make_unique<Codec>()) {
    // FFmpeg's own chatter would break the tool's one line a message: every
    // failure is told by what Error says.
    av_log_set_level(AV_LOG_QUIET);
    Codec& c = *codec_;
    c.target = target;
    c.format = settings.format;
    c.width = width;
    c.height = height;
    if (c.format == Format::Gif)
        c.palette.emplace(
            std::vector<GifPalette::Rgb>{{background[0], background[1], background[2]}});
    c.openContainer();
    c.openEncoder(settings);
    c.openScaler();
    c.writeHeader(settings);
}

VideoWriter::~VideoWriter() = default;

void VideoWriter::write(const std::uint8_t* rgba) {
    Codec& c = *codec_;
    const Clock::time_point start = Clock::now();
    const int writable = av_frame_make_writable(c.frame);
    if (writable < 0) c.fail("no frame", writable);
    AVFrame* f = c.frame;
    const int w = c.width, h = c.height;
    if (c.scaler) {
        // The last row first with a negative stride: GL's rows run upwards.
        const std::uint8_t* rows[1] = {rgba + std::size_t(h - 1) * w * 4};
        const int strides[1] = {-4 * w};
        sws_scale(c.scaler, rows, strides, 0, h, f->data, f->linesize);
    } else if (c.palette) {
        c.palette->map(rgba, w, h, f->data[0], f->linesize[0]);
        std::memcpy(f->data[1], c.palette->argb().data(), 256 * 4);
    } else {
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* in = rgba + std::size_t(h - 1 - y) * w * 4;
            std::uint8_t* out = f->data[0] + std::size_t(y) * f->linesize[0];
            for (int x = 0; x < w; ++x) std::memcpy(out + 3 * x, in + 4 * x, 3);
        }
    }
    f->pts = c.nextPts;
    c.nextPts += c.ticks;
    times_.convert += since(start);

    const Clock::time_point encodeStart = Clock::now();
    const int sent = avcodec_send_frame(c.encoder, f);
    if (sent < 0) c.fail("encoding failed", sent);
    c.drainPackets(false);
    times_.encode += since(encodeStart);
}

void VideoWriter::finish() {
    Codec& c = *codec_;
    const Clock::time_point start = Clock::now();
    const int sent = avcodec_send_frame(c.encoder, nullptr);
    if (sent < 0) c.fail("encoding failed", sent);
    c.drainPackets(true);
    const int ended = av_write_trailer(c.container);
    c.trailerWritten = true;
    if (ended < 0) c.fail("the file's end could not be written", ended);
    avio_flush(c.container->pb);
    if (c.writeError) c.fail("", 0);
    times_.encode += since(start);
}

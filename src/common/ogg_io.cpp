/*
 * Decodes Ogg Vorbis data held in memory to Pcm, and encodes Pcm back. Decoding lets vorbisfile
 * pull bytes through callbacks over a MemoryStream, gathers samples in a local Pcm and hands it
 * over only on success. Encoding runs through VorbisEncoder: Start must succeed before Write, and
 * Write may be called once, because it ends the stream. Finished pages collect in the encoder's
 * bytes.
 */
#include "common/ogg_io.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "common/file_bytes.h"

namespace arx {
namespace {

// Borrows the caller's bytes, which must outlive the decoder. pos stays within 0..size;
// ReadMemory's subtraction relies on that.
struct MemoryStream {
  const unsigned char* data;
  size_t size;
  size_t pos;
};

// Follows fread: it returns whole items, and 0 at the end. With 10 bytes left, a request for 3
// items of 4 copies all 10 and returns 2.
size_t ReadMemory(void* buffer, size_t size, size_t count, void* source) {
  auto* stream = static_cast<MemoryStream*>(source);
  if (size == 0) return 0;
  const size_t wanted = size * count;
  const size_t left = stream->size - stream->pos;
  const size_t bytes = wanted < left ? wanted : left;
  std::memcpy(buffer, stream->data + stream->pos, bytes);
  stream->pos += bytes;
  return bytes / size;
}

// Follows fseek: 0 on success, -1 with the position unchanged on failure. A target equal to the
// size is allowed, since vorbisfile seeks to the end to learn the length.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* stream = static_cast<MemoryStream*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR)
    base = static_cast<ogg_int64_t>(stream->pos);
  else if (whence == SEEK_END)
    base = static_cast<ogg_int64_t>(stream->size);
  else if (whence != SEEK_SET)
    return -1;
  const ogg_int64_t target = base + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(stream->size)) return -1;
  stream->pos = static_cast<size_t>(target);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->pos); }

// Clears the decoder on every return path of DecodeOgg, but only once opening has succeeded.
struct VorbisFile {
  OggVorbis_File file{};
  bool open = false;
  ~VorbisFile() {
    if (open) ov_clear(&file);
  }
};

// Owns the encoder's libvorbis and libogg state for one stream.
class VorbisEncoder {
 public:
  VorbisEncoder() {
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
  }
  ~VorbisEncoder() {
    // Teardown runs in reverse order of setup, as the block refers to the dsp state and that to
    // info_. If Start failed, the three stream states were never set up and must be skipped.
    if (started_) {
      ogg_stream_clear(&stream_);
      vorbis_block_clear(&block_);
      vorbis_dsp_clear(&dsp_);
    }
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }

  bool Start(int channels, int rate, float quality) {
    if (vorbis_encode_init_vbr(&info_, channels, rate, quality) != 0) return false;
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, 1);
    started_ = true;
    ogg_packet id, comments, codebooks;
    // Vorbis requires these three header packets in this order, ahead of any audio.
    vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &id);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    // The headers go on pages of their own, as players expect.
    Drain(true);
    return true;
  }

  void Write(const Pcm& pcm) {
    constexpr int CHUNK = 4096;
    const size_t frames = pcm.samples.size() / pcm.channels;
    for (size_t first = 0; first < frames; first += CHUNK) {
      const int count = static_cast<int>(std::min<size_t>(CHUNK, frames - first));
      float** buffer = vorbis_analysis_buffer(&dsp_, count);
      // Splits interleaved samples into one float array per channel: in stereo, frame 5 of channel
      // 1 comes from samples[11]. Dividing by 32768 maps -32768 to -1.0 and 32767 to just under 1.
      for (int i = 0; i < count; ++i)
        for (int c = 0; c < pcm.channels; ++c)
          buffer[c][i] = pcm.samples[(first + i) * pcm.channels + c] / 32768.0f;
      vorbis_analysis_wrote(&dsp_, count);
      Encode();
    }
    // A count of zero tells libvorbis that the input has ended. The Encode after it gets the
    // remaining blocks, and the flush writes out the last, partly filled page.
    vorbis_analysis_wrote(&dsp_, 0);
    Encode();
    Drain(true);
  }

  std::string bytes;

 private:
  // Takes out each block that is ready. A block may yield no packet or several, hence the inner
  // loop.
  void Encode() {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      while (vorbis_bitrate_flushpacket(&dsp_, &packet)) ogg_stream_packetin(&stream_, &packet);
      Drain(false);
    }
  }
  // Without flush only pages that libogg considers full come out; with it, everything pending
  // does. The page points into stream_'s own memory, so it is copied before the next call.
  void Drain(bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream_, &page) : ogg_stream_pageout(&stream_, &page)) {
      bytes.append(reinterpret_cast<const char*>(page.header), page.header_len);
      bytes.append(reinterpret_cast<const char*>(page.body), page.body_len);
    }
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  ogg_stream_state stream_{};
  bool started_ = false;
};

}  // namespace

bool EncodeOgg(const Pcm& pcm, std::string& out, float quality) {
  // The channel test comes first because the remainder below, and the division in Write, use the
  // count as divisor.
  if (pcm.channels < 1 || pcm.channels > 2 || pcm.rate < 1 || pcm.samples.empty() ||
      pcm.samples.size() % pcm.channels != 0)
    return false;
  VorbisEncoder encoder;
  if (!encoder.Start(pcm.channels, pcm.rate, quality)) return false;
  encoder.Write(pcm);
  out = std::move(encoder.bytes);
  return true;
}

bool DecodeOgg(const void* data, size_t size, Pcm& out) {
  if (data == nullptr || size == 0) return false;
  MemoryStream stream{static_cast<const unsigned char*>(data), size, 0};
  // There is no close callback, because the memory belongs to the caller.
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  VorbisFile vorbis;
  if (ov_open_callbacks(&stream, &vorbis.file, nullptr, 0, callbacks) != 0) return false;
  vorbis.open = true;

  const vorbis_info* info = ov_info(&vorbis.file, -1);
  if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate < 1 ||
      info->rate > 192000)
    return false;
  Pcm pcm;
  pcm.rate = static_cast<int>(info->rate);
  pcm.channels = info->channels;

  // Reserve once when the stream says how long it is; the cap still rules.
  const ogg_int64_t frames = ov_pcm_total(&vorbis.file, -1);
  // A negative total is an error code and must be ruled out before the unsigned cast.
  if (frames > 0 && static_cast<uint64_t>(frames) * pcm.channels <= OGG_MAX_SAMPLES)
    pcm.samples.reserve(static_cast<size_t>(frames) * pcm.channels);

  char buffer[8192];
  int link = 0;
  for (;;) {
    const long got = ov_read(&vorbis.file, buffer, sizeof buffer, /*bigendianp=*/0,
                             /*word=*/2, /*sgned=*/1, &link);
    if (got == 0) break;
    if (got == OV_HOLE) continue;  // a gap in the data; decoding goes on after it
    if (got < 0) return false;
    // A chained stream may change its layout between links; we keep one.
    const vorbis_info* now = ov_info(&vorbis.file, link);
    if (now == nullptr || now->channels != pcm.channels || now->rate != pcm.rate) return false;
    const size_t samples = static_cast<size_t>(got) / 2;
    // Tested before the resize, so the buffer stays within the cap whatever length the stream
    // announced.
    if (pcm.samples.size() + samples > OGG_MAX_SAMPLES) return false;
    const size_t at = pcm.samples.size();
    pcm.samples.resize(at + samples);
    for (size_t i = 0; i < samples; ++i) {
      const auto lo = static_cast<uint8_t>(buffer[2 * i]);
      const auto hi = static_cast<uint8_t>(buffer[2 * i + 1]);
      // ov_read was asked for little-endian words, so joining the bytes by hand works on any host:
      // FE FF (hex) gives -2.
      pcm.samples[at + i] = static_cast<int16_t>(lo | (hi << 8));
    }
  }
  if (pcm.samples.empty()) return false;
  out = std::move(pcm);
  return true;
}

bool LoadOgg(const std::string& path, Pcm& out) {
  std::string bytes;
  // An empty file that reads successfully is still refused, by DecodeOgg's size test.
  if (!ReadFileBytes(path, OGG_MAX_FILE_BYTES, bytes)) return false;
  return DecodeOgg(bytes.data(), bytes.size(), out);
}

}  // namespace arx

/*
 * Opens an Ogg Vorbis file through libvorbisfile, takes its format and length, and closes it again
 * without decoding the sound. Failures come back as text for the caller's log.
 */
#include "engine/audio/vorbis_file.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <memory>

namespace audio {
namespace {

std::string Describe(int code) {
  switch (code) {
    case OV_EREAD: return "cannot read the file";
    case OV_ENOTVORBIS: return "not an Ogg Vorbis file";
    case OV_EVERSION: return "unsupported Vorbis version";
    case OV_EBADHEADER: return "broken Vorbis header";
    default: return "unreadable Ogg Vorbis stream (" + std::to_string(code) + ")";
  }
}

struct Closer {
  void operator()(OggVorbis_File* vf) const {
    ov_clear(vf);
    delete vf;
  }
};

}  // namespace

// 88200 frames at 44100 per second give 2 seconds; a rate of 0 gives 0 instead of a division by
// zero.
double VorbisInfo::Seconds() const { return sampleRate ? static_cast<double>(frames) / sampleRate : 0.0; }

std::optional<VorbisInfo> ReadVorbisFile(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<VorbisInfo> {
    if (error) *error = why;
    return std::nullopt;
  };
  auto raw = std::make_unique<OggVorbis_File>();
  if (const int code = ov_fopen(file.c_str(), raw.get()); code != 0) return fail(Describe(code));
  // Only a successfully opened file may be passed to ov_clear, so the handle moves to the clearing
  // deleter here and not before.
  const std::unique_ptr<OggVorbis_File, Closer> vf(raw.release());
  const vorbis_info* info = ov_info(vf.get(), -1);
  // The index -1 asks for the total over all logical streams; a negative result is an error code.
  const ogg_int64_t frames = ov_pcm_total(vf.get(), -1);
  if (!info || info->channels <= 0 || info->rate <= 0) return fail("no sound format in the Vorbis header");
  if (frames < 0) return fail("the stream's length is unknown");
  return VorbisInfo{static_cast<std::uint32_t>(info->channels), static_cast<std::uint32_t>(info->rate),
                    static_cast<std::uint64_t>(frames)};
}

}  // namespace audio

#pragma once
// Sound files in memory: mp3 through the encoder, with its tag frame written back over the first
// frame so a decoder can cut the encoder's delay and padding (the decoded length is then exactly
// the samples given), and 16-bit wave files.
#include <string>
#include <vector>

namespace content {

// Mono samples at kSampleRate. Throws ContentError when the encoder fails.
std::string EncodeMp3(const std::vector<float>& samples, int kbps);
std::string EncodeWav(const std::vector<float>& samples);

}  // namespace content

#pragma once

namespace ordalo {

// The windows name the Korean fonts "굴림체", "굴림" and "돋움"; they are
// mapped to the Nanum fonts (fonts-nanum), so Hangul never shows as boxes.
// "굴림체" is fixed-pitch, like the Nanum coding font.
void InstallKoreanFontSubstitutes();

} // namespace ordalo

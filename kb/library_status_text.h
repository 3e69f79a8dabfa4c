#pragma once
// The status text shown while a library window is listed anew.
inline constexpr int kStatusListingLibrary = 212;

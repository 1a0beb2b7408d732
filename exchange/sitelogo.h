#pragma once

#include <string>
#include <string_view>

// A site's logo: a picture read whole from the user's file and written into the site under a
// name of the site's own, chosen by what the bytes are (never by the file's name, which could
// lead out of the folder).
struct SiteLogo {
  std::string name;  // "logo.png", "logo.jpg", "logo.gif" or "logo.webp"
  std::string bytes;
};

// The most bytes a logo may have.
inline constexpr std::size_t kLargestLogo = 5 * 1024 * 1024;

// Reads the picture in `path` into `logo`: a regular file (a link to one is followed) of at most
// kLargestLogo bytes that is a PNG, JPEG, GIF or WebP picture. The problem, one line without the
// program name, or empty.
std::string readSiteLogo(const std::string& path, SiteLogo& logo);

// Whether `name` is one readSiteLogo gives.
bool isLogoName(std::string_view name);

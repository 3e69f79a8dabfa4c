#pragma once
// Path text. Paths use '/' inside the program; names stored in files or typed by users may
// carry '\', which is read as a separator too. The splitting functions accept both.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Every '\' becomes '/'.
std::string NormalizeSeparators(std::string_view path);

// `base` + '/' + `name` with exactly one separator between; an absolute `name` stands alone
// and an empty side gives the other.
std::string JoinPath(std::string_view base, std::string_view name);

// "a/b/c.txt" -> "a/b"; "c.txt" -> ""; "/c.txt" -> "/".
std::string DirectoryName(std::string_view path);
// "a/b/c.txt" -> "c.txt"; "a/b/" -> "".
std::string FileName(std::string_view path);
// The last '.' of the file name and what follows: "a/b.tar.gz" -> ".gz"; "a.b/c" -> "".
std::string Extension(std::string_view path);
// The file name without its extension: "a/b.cir" -> "b".
std::string Stem(std::string_view path);
// Swaps or adds the extension; `extension` includes its dot, empty removes it.
std::string ReplaceExtension(std::string_view path, std::string_view extension);

// Finds an existing file or folder whose path equals `path` component by component when ASCII
// case is ignored, for data files whose names were written on a system that ignores case.
// The exact spelling is tried first, so a correct path costs one lookup. Relative paths are
// resolved against the current folder and come back relative. Among several spellings that
// differ only in case, the exact one wins, then the first in byte order.
std::optional<std::string> ResolveCaseInsensitive(std::string_view path);

// The program's settings file halvard.ini: $XDG_CONFIG_HOME/kestrane/, else
// ~/.config/kestrane/ (the current folder's .config when HOME is unset).
std::string SettingsFilePath();

}  // namespace platform

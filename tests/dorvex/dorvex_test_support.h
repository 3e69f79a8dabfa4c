#pragma once
// Helpers shared by the library's tests: a private ini file for the DXF settings, a temporary
// folder, and small readers of the written text.
#include <string>
#include <vector>

// Points XDG_CONFIG_HOME at a folder of its own holding halvard.ini with the given text (an
// empty text writes no file); the settings are read at the next DLLDXFHeader call. Restores
// the environment and the default settings when it goes.
class ScopedDorvexIni {
 public:
  ScopedDorvexIni();
  ~ScopedDorvexIni();
  void UseIni(const std::string& text);

 private:
  std::string folder_;
  std::string saved_;
  bool had_saved_ = false;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  std::vector<std::string> Entries() const;  // sorted file names
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::size_t CountOf(const std::string& text, const std::string& piece);
// "name:colour" of every LAYER entry of a TABLES text, in order.
std::vector<std::string> LayerEntries(const std::string& tables);
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

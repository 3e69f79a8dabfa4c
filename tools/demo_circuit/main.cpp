// Writes the start folder's demo circuit. Until the circuit writer is in the build it writes a
// placeholder that names what it stands for; the program opens it as an empty sheet.
#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_circuit OUTPUT\n");
    return 2;
  }
  const std::filesystem::path output = argv[1];
  std::error_code error;
  std::filesystem::create_directories(output.parent_path(), error);
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out << "Kestrane demo circuit (placeholder until the circuit writer is built)\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "demo_circuit: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

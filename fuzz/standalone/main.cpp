// A plain main for the fuzz targets, so that the normal build compiles and
// links each of them without libFuzzer: a details alternative without its
// invariants, or a kind's rule without its definition, then stops
// `pip install .`. Run by hand, it feeds each file named (or each file of a
// folder named) to the target once, as libFuzzer replays a corpus.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void run_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t runs = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path path(argv[i]);
    if (std::filesystem::is_directory(path)) {
      std::vector<std::filesystem::path> files;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        if (entry.is_regular_file()) files.push_back(entry.path());
      for (const auto& file : files) run_file(file), ++runs;
    } else {
      run_file(path);
      ++runs;
    }
  }
  std::printf("%zu inputs, no invariant broken\n", runs);
  return 0;
}

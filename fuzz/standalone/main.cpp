// A plain main for the fuzz targets, so that the normal build compiles and
// links each of them without libFuzzer: a details alternative without its
// invariants, or a kind's rule without its definition, then stops
// `pip install .`. Run by hand, it feeds each file named to the target once,
// as libFuzzer replays a corpus (`fuzz_validators fuzz/corpus/validators/*`).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  int runs = 0;
  for (int i = 1; i < argc; ++i) {
    std::FILE* file = std::fopen(argv[i], "rb");
    if (file == nullptr) {
      std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
      return 2;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;)
      bytes.insert(bytes.end(), block, block + n);
    std::fclose(file);
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    ++runs;
  }
  std::printf("%d inputs, no invariant broken\n", runs);
  return 0;
}

// Reading every entry of a pack of a few MB with both cipher layers removed
// and inflated, against zlib's own uncompress of the same compressed entries
// held in memory. The goal: the pack path within 1.5x of zlib alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/pack.h"
#include "engine/resources/pack_writer.h"
#include "engine/platform/input_file.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int kFilesPerKind = 6;
constexpr std::size_t kFileSize = 256 * 1024;

// Like the game's assets: already-compressed sound and picture data, which
// zlib cannot shrink, and raw picture rows, which it can.
Bytes NoiseFile(std::uint32_t seed) {
  Bytes bytes(kFileSize);
  for (auto& byte : bytes) {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    byte = static_cast<std::uint8_t>(seed >> 24);
  }
  return bytes;
}

Bytes GradientFile(std::uint32_t seed) {
  Bytes bytes(kFileSize);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes[i] = static_cast<std::uint8_t>((i / 4 % 256) + (i / 4096) + ((seed >> 28) & 3));
  }
  return bytes;
}

struct PackFixture {
  PackFixture() {
    char pattern[] = "/tmp/tavik-bench-XXXXXX";
    folder = mkdtemp(pattern);
    fs::create_directories(folder / "benchmedia");
    for (int i = 0; i < kFilesPerKind; ++i) {
      Write("noise" + std::to_string(i) + ".ogg", NoiseFile(i + 1));
      Write("gradient" + std::to_string(i) + ".png", GradientFile(i + 1));
    }
    auto tree = vexel::ScanPackRoot((folder / "benchmedia").string(), {});
    const std::string file = (folder / "bench.vxp").string();
    vexel::platform::WriteWholeFile(file, vexel::PackDir(*tree));
    pack = vexel::TPack::AddPack(file);
    pack_bytes = static_cast<std::int64_t>(fs::file_size(file));
    for (const auto& name : names) compressed.push_back(*pack->GetPackedFile(name));
  }
  ~PackFixture() { fs::remove_all(folder); }

  void Write(const std::string& name, const Bytes& bytes) {
    std::ofstream out(folder / "benchmedia" / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    names.push_back(name);
  }

  fs::path folder;
  std::vector<std::string> names;
  std::shared_ptr<vexel::TPack> pack;
  std::int64_t pack_bytes = 0;
  std::vector<Bytes> compressed;
};

PackFixture& Fixture() {
  static PackFixture fixture;
  return fixture;
}

void BM_PackReadDecipherInflate(benchmark::State& state) {
  PackFixture& fixture = Fixture();
  for (auto _ : state) {
    for (const auto& name : fixture.names) {
      auto bytes = fixture.pack->GetFile(name);
      benchmark::DoNotOptimize(bytes);
    }
  }
  state.SetBytesProcessed(state.iterations() * fixture.pack_bytes);
}
BENCHMARK(BM_PackReadDecipherInflate)->Unit(benchmark::kMillisecond);

void BM_ZlibUncompressAlone(benchmark::State& state) {
  PackFixture& fixture = Fixture();
  // The strictest baseline: one output buffer, allocated once.
  Bytes out(vexel::kPackUnzipCapacity);
  for (auto _ : state) {
    for (const auto& entry : fixture.compressed) {
      uLongf length = static_cast<uLongf>(out.size());
      uncompress(out.data(), &length, entry.data(), static_cast<uLong>(entry.size()));
      benchmark::DoNotOptimize(out.data());
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(state.iterations() * fixture.pack_bytes);
}
BENCHMARK(BM_ZlibUncompressAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

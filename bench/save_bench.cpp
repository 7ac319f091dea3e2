// Writing and reading the save file for a record with progress in every language: the bytes
// alone, and the whole file operation (temporary file, flush to disk, rename) the game does
// after every change.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FullRecord.h"
#include "engine/DataFolder.h"
#include "engine/FileSystem.h"
#include "nrbf/Reader.h"
#include "state/SaveValue.h"
#include "state/SavesValuesData.h"
#include "state/SavesXMLLogic.h"

namespace {

// The save file of these benchmarks lives in a folder of their own.
struct BenchFolder {
  BenchFolder() {
    std::string name =
        (std::filesystem::temp_directory_path() / "pictile-save-bench-XXXXXX").string();
    if (mkdtemp(name.data())) path = name;
    engine::DataFolder::Set(path.empty() ? "." : path);
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};
BenchFolder folder;

void EncodeFullRecord(benchmark::State& state) {
  const SaveValue record = FullRecord();
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> file = SavesValuesData(record).Encode();
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(EncodeFullRecord);

void DecodeFullRecord(benchmark::State& state) {
  const std::vector<uint8_t> file = SavesValuesData(FullRecord()).Encode();
  for (auto _ : state) {
    SavesValuesData data;
    std::string error;
    benchmark::DoNotOptimize(SavesValuesData::Decode(file, data, error));
    benchmark::DoNotOptimize(data.coins);
  }
}
BENCHMARK(DecodeFullRecord);

// The format's reader alone, without the record's shape.
void ReadFullRecordGraph(benchmark::State& state) {
  const std::vector<uint8_t> file = SavesValuesData(FullRecord()).Encode();
  for (auto _ : state) {
    nrbf::Reader::Result read = nrbf::Reader::Read(file);
    benchmark::DoNotOptimize(read.graph->rootId);
  }
}
BENCHMARK(ReadFullRecordGraph);

void WriteSaveFile(benchmark::State& state) {
  const SaveValue record = FullRecord();
  for (auto _ : state) SavesXMLLogic::SavesValues(record);
}
BENCHMARK(WriteSaveFile)->Unit(benchmark::kMicrosecond);

void ReadSaveFile(benchmark::State& state) {
  SavesXMLLogic::SavesValues(FullRecord());
  for (auto _ : state) {
    std::optional<SavesValuesData> data = SavesXMLLogic::LoadSave();
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(ReadSaveFile)->Unit(benchmark::kMicrosecond);

// What the level select pays for each button: the record loaded again within one frame.
void LoadSaveWithinAFrame(benchmark::State& state) {
  SavesXMLLogic::SavesValues(FullRecord());
  const engine::FileSystem::FolderSyncBatch frame;
  SaveValue record;
  for (auto _ : state) {
    record.LoadSave();
    benchmark::DoNotOptimize(record.progress_ended_levels[0]);
  }
}
BENCHMARK(LoadSaveWithinAFrame);

// What a coin payment costs the game: load, change, write.
void PlusCoins(benchmark::State& state) {
  SavesXMLLogic::SavesValues(FullRecord());
  SaveValue record;
  for (auto _ : state) record.PlusCoins(1);
}
BENCHMARK(PlusCoins)->Unit(benchmark::kMicrosecond);

}  // namespace

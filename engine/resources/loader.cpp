/*
 * Keeps the registry of resource files and their loading state in one function-local LoaderState.
 * ToLoad files records under named groups, each led by a head record, and LoadAll either decodes a
 * group's files at once or queues them through FindFiles. Background loading starts with
 * ActiveLoader: a timer posts tick events that LoaderHook takes from the event chain, reading up
 * to one chunk per tick into the front item's Bank. CompleteItem moves finished items to the
 * loaded list; when the queue empties, FinishLoading stops the timer and unpacks the items marked
 * RunUnpack. Get decodes a record the first time it is fetched.
 */
#include "engine/resources/loader.h"

#include <algorithm>

#include "engine/resources/pack.h"
#include "engine/resources/pack_stream.h"
#include "engine/platform/error.h"
#include "engine/platform/hooks.h"
#include "engine/platform/text.h"
#include "engine/platform/timer.h"
#include "engine/resources/resource_decoder.h"

namespace vexel {

namespace {

const std::string kPackMark = "packed::";
const std::string kAllGroups = "ALL";

// groups holds vectors whose front is always a head record naming the group; queue holds items
// awaiting background reads, its front being read now; loaded holds items whose Bank is filled but
// not yet decoded.
struct LoaderState {
  std::vector<std::shared_ptr<LoaderGroup>> groups;
  LoaderGroup queue;
  LoaderGroup loaded;
  std::shared_ptr<platform::Timer> timer;
  // The item being loaded in the background and where its bytes go.
  std::optional<platform::InputFile> source;
  // Next write index into the front item's Bank; it is reset by StartItem for each item.
  std::size_t bank_position = 0;
  std::vector<std::uint8_t> chunk = std::vector<std::uint8_t>(kLoaderChunkSize);
  // total is the Size sum counted by FindFiles; done is the bytes of completed items since
  // ActiveLoader; current is the front item's bytes read so far.
  float total = 0;
  int done = 0;
  int current = 0;
};

LoaderState& State() {
  static LoaderState state;
  return state;
}

const platform::Event& TickEvent() {
  // Built once, so every timer posts the same event; its TLoader source is what LoaderHook's
  // dynamic cast recognises.
  static const platform::Event event = [] {
    platform::Event tick;
    tick.id = kLoaderTickEventId;
    tick.source = std::make_shared<TLoader>();
    return tick;
  }();
  return event;
}

std::string SlashedPath(const std::string& path) {
  std::string slashed = path;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  return slashed;
}

// Example: "GFX\Ship.PNG" becomes "gfx/ship.png".
std::string NormalPath(const std::string& path) { return Lower(SlashedPath(path)); }

// True only when the url begins with the mark; a url shorter than the mark compares unequal.
bool IsPackPath(const std::string& url) { return url.compare(0, kPackMark.size(), kPackMark) == 0; }

[[noreturn]] void FailToLoad(const std::string& url) {
  throw Error(" [TLoader] Failed to load file " + url + ".");
}

struct PackPath {
  std::shared_ptr<TPack> pack;
  std::string name;
};

// The pack and bare name of a pack path. Throws the loader's message when
// no registered pack has that root.
PackPath SplitPackPath(const std::string& url) {
  const std::string rest = url.substr(kPackMark.size());
  // Example: "packed::data/gfx/ship.png" gives root "data" and name "ship.png". With no "/", both
  // root and name are the whole text after the mark, since find gives npos and rfind npos + 1 is
  // 0.
  PackPath split{TPack::Pack(rest.substr(0, rest.find('/'))), rest.substr(rest.rfind('/') + 1)};
  if (!split.pack) FailToLoad(url);
  return split;
}

bool Holds(const LoaderGroup& list, const std::shared_ptr<TLoaderData>& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

template <typename Visit>
void ForGroups(const std::string& group, Visit visit) {
  // "ALL" is matched exactly and case-sensitively. Any other name goes through FindGroup, which
  // makes the group if it is new.
  if (group == kAllGroups) {
    for (const auto& each : State().groups) visit(*each);
  } else {
    visit(*TLoaderData::FindGroup(group));
  }
}

void StartTickTimer() { State().timer = platform::CreateTimer(kLoaderHertz, &TickEvent()); }

// Opens the queue's first item for background loading.
void StartItem(TLoaderData& item) {
  LoaderState& state = State();
  // A pack item is read from the pack file itself, starting at its entry's absolute offset. That
  // offset stays in Offset so Decrypt can later key layer 1 by it.
  if (IsPackPath(item.URL)) {
    const PackPath split = SplitPackPath(item.URL);
    item.Offset = split.pack->GetFileOffset(split.name);
    state.source.emplace(split.pack->URL);
  } else {
    item.Offset = 0;
    state.source.emplace(item.FilePath);
  }
  // Clearing source lets a later tick call StartItem again for the same front item instead of
  // reading a closed stream.
  if (!state.source->IsOpen()) {
    state.source.reset();
    FailToLoad(item.URL);
  }
  state.source->Seek(item.Offset);
  // Bank is sized to exactly Size, and LoaderHook never copies past that.
  item.Bank = platform::Bytes(static_cast<std::size_t>(item.Size));
  state.bank_position = 0;
}

// The item's bytes inflated and decoded; throws the loader's message when
// nothing was loaded or it does not inflate or decode.
LoaderObject DecodeBank(const TLoaderData& item) {
  if (!item.Bank) FailToLoad(item.URL);
  const auto inflated = TPack::Unzip(*item.Bank);
  if (!inflated) FailToLoad(item.URL);
  LoaderObject decoded = DecodeResource(item.URL, *inflated);
  if (IsEmpty(decoded)) FailToLoad(item.URL);
  return decoded;
}

void FinishLoading() {
  LoaderState& state = State();
  TLoader::DisableLoader();
  // Copied because Unzip erases the item from state.loaded while the loop runs.
  const LoaderGroup loaded = state.loaded;
  for (const auto& item : loaded) {
    // Only pack items marked RunUnpack are unpacked here; the others stay on the loaded list until
    // DecryptFiles and UnzipFiles.
    if (item->RunUnpack != 0 && IsPackPath(item->URL)) {
      item->Decrypt();
      item->Unzip();
    }
  }
}

}  // namespace

void TLoaderData::Decrypt() {
  // Offset 0 marks bytes that are already deciphered or came from a plain file, so calling this
  // again does nothing.
  if (Offset == 0) return;
  if (!Bank) FailToLoad(URL);
  // Layer 1 is keyed by the bytes' absolute pack offset and covers at most Size bytes; layer 2
  // then yields a new buffer.
  DecipherLayer1(Bank->data(), std::min<std::size_t>(Bank->size(), static_cast<std::size_t>(Size)),
                 Offset);
  Bank = TPack::Decrypt2(*Bank);
  Offset = 0;
}

void TLoaderData::Unzip() {
  Data = DecodeBank(*this);
  std::erase_if(State().loaded, [this](const auto& item) { return item.get() == this; });
}

std::shared_ptr<LoaderGroup> TLoaderData::FindGroup(const std::string& name) {
  const std::string lower = Lower(name);
  LoaderState& state = State();
  for (const auto& group : state.groups) {
    // Groups are never empty, since each is made with its head, and the head's URL is the
    // lower-cased group name.
    if (group->front()->URL == lower) return group;
  }
  auto head = std::make_shared<TLoaderData>();
  head->URL = lower;
  // The head's Data holds the name as a string, so it never counts as empty. FindFiles and LoadAll
  // therefore skip it.
  head->Data = lower;
  auto group = std::make_shared<LoaderGroup>(LoaderGroup{head});
  state.groups.push_back(group);
  return group;
}

void TLoader::ClearAll() {
  for (const auto& group : State().groups) {
    // Index 0 is skipped to keep each head's name; an emptied head would otherwise be taken for a
    // file.
    for (std::size_t i = 1; i < group->size(); ++i) (*group)[i]->Data = {};
  }
}

void TLoader::DecryptFiles() {
  const LoaderGroup loaded = State().loaded;
  for (const auto& item : loaded) {
    if (item->Bank) item->Decrypt();
  }
}

void TLoader::UnzipFiles() {
  LoaderState& state = State();
  const LoaderGroup loaded = state.loaded;
  for (const auto& item : loaded) {
    // A failure throws before the clear, leaving every item on the loaded list, including those
    // already decoded.
    if (item->Bank) item->Data = DecodeBank(*item);
  }
  state.loaded.clear();
}

void TLoader::ActiveLoader() {
  LoaderState& state = State();
  // Does nothing while the timer runs or nothing is queued. total is kept because FindFiles builds
  // it before this call; only done restarts.
  if (state.timer || state.queue.empty()) return;
  state.done = 0;
  StartTickTimer();
  platform::AddHook(platform::kEmitEventHook, LoaderHook, nullptr, 0);
}

void TLoader::DisableLoader() {
  LoaderState& state = State();
  platform::StopTimer(state.timer);
  platform::RemoveHook(platform::kEmitEventHook, LoaderHook, nullptr);
  platform::PostEvent(platform::Event{});
  // A null timer is what lets ActiveLoader start loading again.
  state.timer = nullptr;
  state.total = 0;
}

std::shared_ptr<TLoaderData> TLoader::ToLoad(const std::string& group, const std::string& path) {
  auto item = std::make_shared<TLoaderData>();
  item->URL = NormalPath(path);
  item->FilePath = SlashedPath(path);
  // No duplicate check: registering a path twice makes two records, and Get returns the first one
  // found.
  TLoaderData::FindGroup(group)->push_back(item);
  return item;
}

void TLoader::RemoveAll(const std::string& group) {
  LoaderState& state = State();
  if (group == kAllGroups) {
    // The queue and loaded list are left alone, so their items keep loading.
    state.groups.clear();
    return;
  }
  // FindGroup makes an unknown group and it is erased at once, so removing an unknown name leaves
  // nothing behind.
  const auto found = TLoaderData::FindGroup(group);
  state.groups.erase(std::remove(state.groups.begin(), state.groups.end(), found),
                     state.groups.end());
}

void TLoader::LoadAll(const std::string& group, bool background) {
  LoaderState& state = State();
  if (background) {
    ForGroups(group, [&](const LoaderGroup& each) { FindFiles(state.queue, each, true); });
    ActiveLoader();
    return;
  }
  LoaderGroup items;
  // Collected into a local list, so files already queued for the background are still loaded now.
  ForGroups(group, [&](const LoaderGroup& each) { FindFiles(items, each, false); });
  for (const auto& item : items) {
    const std::string failure = " [TLoader.LoadAll] Failed to open file " + item->URL + ".";
    if (IsPackPath(item->URL)) {
      const PackPath split = SplitPackPath(item->URL);
      // These bytes already have both cipher layers removed; the next lines mark them so and take
      // them off the loaded list.
      item->Bank = split.pack->GetPackedFile(split.name);
      if (!item->Bank) throw Error(failure);
      // Bytes loaded before in the background are replaced by deciphered
      // ones; left marked and listed, a later pass would decipher them twice.
      item->Offset = 0;
      std::erase(state.loaded, item);
      const auto inflated = TPack::Unzip(*item->Bank);
      // When inflating fails, Data stays empty and the check below throws.
      if (inflated) item->Data = DecodeResource(item->URL, *inflated);
    } else {
      item->Data = DecodeResourceFile(item->FilePath);
    }
    if (IsEmpty(item->Data)) throw Error(failure);
  }
}

void TLoader::FindFiles(LoaderGroup& target, const LoaderGroup& group, bool count) {
  for (const auto& item : group) {
    // Skipping records already in the target keeps a repeated LoadAll from counting a file twice
    // toward total.
    if (!IsEmpty(item->Data) || Holds(target, item)) continue;
    target.push_back(item);
    if (IsPackPath(item->URL)) {
      const PackPath split = SplitPackPath(item->URL);
      item->Size = split.pack->GetFileSize(split.name);
    } else {
      const platform::InputFile file(item->FilePath);
      if (!file.IsOpen()) throw Error(" [TLoader.LoadAll] Failed to open file " + item->URL + ".");
      // The plain file's size is cast to int, like the pack entry's stored size.
      item->Size = static_cast<int>(file.Size());
    }
    if (count) State().total += static_cast<float>(item->Size);
  }
}

float TLoader::GetProgress() {
  const LoaderState& state = State();
  // Example: total 30000, done 20000, current 5000 gives 0.833. After DisableLoader total is 0, so
  // this gives 1 if any bytes were done and 0 if none.
  if (state.total != 0) return static_cast<float>(state.done + state.current) / state.total;
  return state.done != 0 ? 1.0f : 0.0f;
}

int TLoader::QueueCount() { return static_cast<int>(State().queue.size()); }

LoaderObject TLoader::Get(const std::string& path) {
  const std::string url = NormalPath(path);
  for (const auto& group : State().groups) {
    for (const auto& item : *group) {
      if (item->URL != url) continue;
      if (IsEmpty(item->Data)) {
        // Decrypt does nothing when Offset is 0, and Unzip needs bytes already loaded. A pack file
        // that was never loaded therefore throws the loader's message.
        if (IsPackPath(url)) {
          item->Decrypt();
          item->Unzip();
        } else {
          item->Data = DecodeResourceFile(item->FilePath);
          if (IsEmpty(item->Data)) FailToLoad(url);
        }
      }
      return item->Data;
    }
  }
  // An unregistered path returns an empty object; it does not throw.
  return {};
}

// Moves the queue's finished first item to the loaded list. False once the
// queue is empty and loading has ended.
bool CompleteItem() {
  LoaderState& state = State();
  const std::shared_ptr<TLoaderData> item = state.queue.front();
  state.source.reset();
  // Guarded so an item queued again is not listed twice.
  if (!Holds(state.loaded, item)) state.loaded.push_back(item);
  state.queue.erase(state.queue.begin());
  // current is capped at Size, so each item adds at most its Size to done.
  state.done += state.current;
  state.current = 0;
  if (!state.queue.empty()) return true;
  FinishLoading();
  return false;
}

platform::Event* LoaderHook(int, platform::Event* data, void*) {
  // Null events and events from any other source pass on unchanged.
  if (!data || !std::dynamic_pointer_cast<TLoader>(data->source)) return data;
  // The loader's other events are consumed with no work done.
  if (data->id != kLoaderTickEventId) return nullptr;
  LoaderState& state = State();
  // The timer runs on through the load, so a tick that comes late still
  // reads its bytes and the ticks owed meanwhile follow at once: the load
  // keeps the full rate however long the window toolkit waits.
  // A tick reads a whole chunk, across the end of a file into the next,
  // so small files cost no tick of their own.
  std::size_t budget = kLoaderChunkSize;
  while (!state.queue.empty()) {
    const std::shared_ptr<TLoaderData> item = state.queue.front();
    if (!state.source) StartItem(*item);
    // end is absolute in the opened file; for a plain file Offset is 0, so end equals Size.
    const std::int64_t end = item->Offset + item->Size;
    const std::int64_t position = state.source->Position();
    if (position < end) {
      // Finishing an item needs no budget. Example: 4000 bytes left of A and 20000 of B; one tick
      // reads 4000 of A, completes A, then reads 6240 of B.
      if (budget == 0) return nullptr;
      const std::size_t n = static_cast<std::size_t>(
          std::min<std::int64_t>(end - position, static_cast<std::int64_t>(budget)));
      // A file that ends early would otherwise be waited for forever.
      if (state.source->Read(state.chunk.data(), n) != n) {
        state.source.reset();
        FailToLoad(item->URL);
      }
      std::copy_n(state.chunk.begin(), n,
                  item->Bank->begin() + static_cast<std::ptrdiff_t>(state.bank_position));
      state.bank_position += n;
      state.current = std::min(state.current + static_cast<int>(n), item->Size);
      budget -= n;
      continue;
    }
    // False means the queue emptied and FinishLoading has already switched the loader off.
    if (!CompleteItem()) return nullptr;
  }
  return nullptr;
}

// Leaves the pack registry as it is.
void ResetLoader() {
  TLoader::DisableLoader();
  LoaderState& state = State();
  state.groups.clear();
  state.queue.clear();
  state.loaded.clear();
  state.source.reset();
  state.bank_position = 0;
  state.done = 0;
  state.current = 0;
}

}  // namespace vexel

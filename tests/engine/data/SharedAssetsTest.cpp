// Resource names follow the resource, not its address.
#include <gtest/gtest.h>

#include "engine/data/SharedAssets.h"

using namespace engine;

namespace {
struct Blob {
  int value = 0;
};
using Blobs = SharedAssets<Blob>;

// A resource living at a fixed address, so a "new" one can take a freed one's place for sure.
std::shared_ptr<Blob> At(Blob& slot) { return std::shared_ptr<Blob>(&slot, [](Blob*) {}); }
}  // namespace

TEST(SharedAssets, ARenamedPathLetsTheReplacedResourceGoAndAReusedAddressTakesItsOwnName) {
  Blobs::Clear();
  Blob slot;
  std::shared_ptr<Blob> first = At(slot);
  Blobs::Add("meshes/Chunk1", first);
  auto rebuilt = std::make_shared<Blob>();
  Blobs::Add("meshes/Chunk1", rebuilt);  // a rebake names a new mesh over the old path
  EXPECT_EQ(Blobs::PathOf(rebuilt.get()), "meshes/Chunk1");
  EXPECT_EQ(Blobs::PathOf(first.get()), "") << "the replaced resource no longer writes as the path";
  first.reset();

  std::shared_ptr<Blob> other = At(slot);  // the freed address, reused by another resource
  Blobs::Add("meshes/Chunk8", other);
  EXPECT_EQ(Blobs::PathOf(other.get()), "meshes/Chunk8");
  EXPECT_EQ(Blobs::Load("meshes/Chunk1"), rebuilt);
  EXPECT_EQ(Blobs::Load("meshes/Chunk8"), other);
  Blobs::Clear();
}

TEST(SharedAssets, AResourceUnderTwoPathsKeepsItsFirstNameAndFallsBackWhenThatOneIsTaken) {
  Blobs::Clear();
  auto shared = std::make_shared<Blob>();
  Blobs::Add("a", shared);
  Blobs::Add("b", shared);
  EXPECT_EQ(Blobs::PathOf(shared.get()), "a");
  Blobs::Add("a", std::make_shared<Blob>());
  EXPECT_EQ(Blobs::PathOf(shared.get()), "b") << "still named by the path that holds it";
  Blobs::Add("a", std::make_shared<Blob>());  // replacing an unrelated resource leaves it alone
  EXPECT_EQ(Blobs::PathOf(shared.get()), "b");
  Blobs::Clear();
}

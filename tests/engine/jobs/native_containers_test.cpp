/*
 * Checks the storage rules of the job containers: copies of an array or list share one state,
 * Dispose through one copy ends the others, and bad arguments or wrong use raise exceptions.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/jobs/native_array.h"
#include "engine/jobs/native_list.h"
#include "engine/jobs/native_queue.h"

namespace engine::jobs {
namespace {

TEST(NativeArrayTest, NewArrayIsZeroedAndRemembersItsAllocator) {
  NativeArray<int> array(5, Allocator::Persistent);
  EXPECT_TRUE(array.IsCreated());
  EXPECT_EQ(array.Length(), 5);
  EXPECT_EQ(array.GetAllocator(), Allocator::Persistent);
  for (int v : array) EXPECT_EQ(v, 0);
}

TEST(NativeArrayTest, CopiesShareStorageAndDisposeReleasesThemAll) {
  std::vector<int> source{1, 2, 3};
  NativeArray<int> owner(std::span<const int>(source), Allocator::TempJob);
  NativeArray<int> copy = owner;
  copy[1] = 20;
  EXPECT_EQ(owner[1], 20);
  owner.Dispose();
  EXPECT_FALSE(owner.IsCreated());
  EXPECT_FALSE(copy.IsCreated());
  // The copy still holds readable memory (a running job may own it); nothing was freed under it.
  EXPECT_EQ(copy[1], 20);
  owner.Dispose();  // a second Dispose does nothing
  NativeArray<int> never;
  EXPECT_FALSE(never.IsCreated());
  // An array that was never created can be disposed as well.
  never.Dispose();
}

TEST(NativeArrayTest, BadArgumentsAreRefusedWithAReason) {
  EXPECT_THROW(NativeArray<int>(-1, Allocator::Temp), std::invalid_argument);
  EXPECT_THROW(NativeArray<int>(4, Allocator::None), std::invalid_argument);
  EXPECT_THROW(NativeArray<int>(4, Allocator::Invalid), std::invalid_argument);
  NativeArray<int> array(2, Allocator::Temp);
  std::vector<int> three{1, 2, 3};
  // CopyFrom wants equal lengths; three values don't fit into two.
  EXPECT_THROW(array.CopyFrom(three), std::invalid_argument);
}

TEST(NativeListTest, GrowsRemovesAndRefusesUseAfterDispose) {
  NativeList<int> list(Allocator::TempJob, 2);
  EXPECT_GE(list.Capacity(), 2);
  // Five adds to a list that asked for room for 2, so it has to grow and keep its contents.
  for (int i = 0; i < 5; ++i) list.Add(i);
  std::vector<int> more{10, 11};
  list.AddRange(more);
  EXPECT_EQ(list.Length(), 7);
  // Fills the gap with the last element: 0 1 2 3 4 10 11 becomes 11 1 2 3 4 10.
  list.RemoveAtSwapBack(0);  // 11 moves to the front
  EXPECT_EQ(list[0], 11);
  // Unlike the swap, this moves the rest down and keeps their order.
  list.RemoveAt(0);
  EXPECT_EQ(list.ToArray(), (std::vector<int>{1, 2, 3, 4, 10}));
  EXPECT_THROW(list.RemoveAt(9), std::out_of_range);
  NativeList<int> copy = list;
  list.Dispose();
  EXPECT_FALSE(copy.IsCreated());
  EXPECT_THROW(copy.Add(1), std::logic_error);
}

TEST(NativeQueueTest, FirstInFirstOut) {
  NativeQueue<int> queue(Allocator::TempJob);
  EXPECT_TRUE(queue.IsEmpty());
  int value = -1;
  // An empty queue is an ordinary answer for TryDequeue but an exception for Dequeue.
  EXPECT_FALSE(queue.TryDequeue(value));
  EXPECT_THROW(queue.Dequeue(), std::out_of_range);
  for (int i = 1; i <= 3; ++i) queue.Enqueue(i);
  // Peek leaves the element in place, so the Dequeue after it gives 1 again.
  EXPECT_EQ(queue.Peek(), 1);
  EXPECT_EQ(queue.Dequeue(), 1);
  EXPECT_TRUE(queue.TryDequeue(value));
  EXPECT_EQ(value, 2);
  EXPECT_EQ(queue.Count(), 1);
  queue.Dispose();
  EXPECT_FALSE(queue.IsCreated());
  // A disposed queue counts as empty and does not throw here.
  EXPECT_EQ(queue.Count(), 0);
}

}  // namespace
}  // namespace engine::jobs

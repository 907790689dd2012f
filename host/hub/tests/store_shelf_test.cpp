// The chunked containers under the store, checked against std::map and
// std::deque through long random runs of changes, with copies taken on the way.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "pantrova/hub/hub_record_shelf.h"

namespace pantrova::hub::testing {
namespace {

// The shelf takes its key from id, as put receives the record alone. value lets a replaced record
// be told from the one before it.
struct Record {
  std::string id;
  int value = 0;
};
using RecordPtr = std::shared_ptr<const Record>;

// Flattens a view in its own order, so a comparison with a map also checks the sequence of the
// ids.
std::vector<std::pair<std::string, int>> contents(const ChunkedView<RecordPtr>& view) {
  std::vector<std::pair<std::string, int>> all;
  view.forEach([&](const RecordPtr& r) { all.emplace_back(r->id, r->value); });
  return all;
}

TEST(RecordShelf, BehavesLikeAnOrderedMapAndItsCopiesStayAsTaken) {
  std::mt19937 random(7);
  // 500 ids over 20000 steps make replacements and erasures of held ids frequent. Of the ten
  // actions six put, three erase and one takes a copy.
  std::uniform_int_distribution<int> key(0, 499), action(0, 9);
  RecordShelf<Record> shelf;
  std::map<std::string, int> model;
  ChunkedView<RecordPtr> copy;
  std::vector<std::pair<std::string, int>> copyModel;

  for (int step = 0; step < 20000; ++step) {
    const std::string id = "order-" + std::to_string(key(random));
    const int what = action(random);
    if (what < 6) {
      shelf.put(std::make_shared<const Record>(Record{id, step}));
      model[id] = step;
    } else if (what < 9) {
      // erase tells whether the id was held; for an absent one it returns false and the size stays
      // as it was.
      EXPECT_EQ(shelf.erase(id), model.erase(id) == 1);
    } else {
      copy = shelf.view();
      copyModel.assign(model.begin(), model.end());
    }
    const RecordPtr found = shelf.find(id);
    ASSERT_EQ(found != nullptr, model.count(id) == 1) << "step " << step;
    if (found) {
      ASSERT_EQ(found->value, model[id]);
    }
    ASSERT_EQ(shelf.size(), model.size());
    if (step % 500 == 0) {
      ASSERT_EQ(contents(shelf.view()), (std::vector<std::pair<std::string, int>>(model.begin(), model.end())));
      ASSERT_EQ(contents(copy), copyModel);  // later changes never reach an earlier copy
    }
  }
  // Emptied completely and filled again.
  for (const auto& [id, value] : std::map<std::string, int>(model)) EXPECT_TRUE(shelf.erase(id));
  EXPECT_EQ(shelf.size(), 0u);
  EXPECT_EQ(shelf.find("order-1"), nullptr);
  // The first put after the last erase has to work on a shelf with no records left.
  shelf.put(std::make_shared<const Record>(Record{"order-1", 1}));
  EXPECT_EQ(contents(shelf.view()), (std::vector<std::pair<std::string, int>>{{"order-1", 1}}));
}

TEST(ChunkedLog, KeepsTheNewestEntriesInOrder) {
  using EntryPtr = std::shared_ptr<const int>;
  ChunkedLog<EntryPtr> log;
  std::deque<int> model;
  for (int n = 1; n <= 1000; ++n) {
    log.push_back(std::make_shared<const int>(n));
    model.push_back(n);
    while (model.size() > 150) {  // a bound that is no multiple of the chunk size
      log.pop_front();
      model.pop_front();
    }
    ASSERT_EQ(log.size(), model.size());
    ASSERT_EQ(*log.front(), model.front());
    if (n % 37 != 0) continue;
    std::vector<int> all;
    log.view().forEach([&](const EntryPtr& e) { all.push_back(*e); });
    ASSERT_EQ(all, std::vector<int>(model.begin(), model.end()));
    // From n = 150 on, the log holds n - 149 to n. After n there is nothing, after n - 70 there
    // are 70 entries, after n - 149 all but the oldest, and n - 150 and 0 take in the whole log.
    // For small n a difference below 1 selects everything too.
    for (int after : {n, n - 1, n - 70, n - 149, n - 150, 0}) {
      SCOPED_TRACE("n " + std::to_string(n) + ", after " + std::to_string(after));
      std::vector<int> newest;
      // The matching entries come back oldest first, although they are the newest ones.
      for (const EntryPtr& e : log.newest([&](const EntryPtr& e) { return *e > after; })) newest.push_back(*e);
      std::vector<int> expected;
      for (int v : model) {
        if (v > after) expected.push_back(v);
      }
      ASSERT_EQ(newest, expected);
    }
  }
}

}  // namespace
}  // namespace pantrova::hub::testing

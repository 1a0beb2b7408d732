#ifndef TABULON_MODEL_ORDEREDLIST_H
#define TABULON_MODEL_ORDEREDLIST_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

// Elements of one order family are ordered consistently by a list's comparison:
// it behaves as a sort key, negative for a smaller key, zero only for the same
// element (and so the same key), positive otherwise; two elements with equal
// keys compare positive both ways ("tied"). A negative family means the element
// has no consistent place. A type whose comparison is consistent only within
// groups of its values declares its own `orderFamily` beside the type.
template <typename T>
std::int16_t orderFamily(const T&) {
  return 0;
}

// A comparison that orders the elements a list's order ties, among themselves,
// zero exactly when the order's comparison is zero, so that a batch finds the
// repeats in a long run of tied elements by sorting it. A type whose order has
// one declares its own `tieOrder` beside the type; without one (null) a batch
// compares a run's elements pair by pair.
template <typename T>
auto tieOrder(std::int16_t (*)(const T&, const T&)) -> std::int16_t (*)(const T&, const T&) {
  return nullptr;
}

// A rank that orders the elements of one order family as a list's comparison
// does, tied elements ranked alike, so that a batch that comes out of order
// sorts small ranks instead of moving its elements to and fro. A type whose
// comparison has one declares its own `sortRank` beside the type, false for
// the comparisons it does not know; without one a batch sorts its elements.
struct SortRank {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  friend bool operator<(const SortRank& a, const SortRank& b) {
    return a.high != b.high ? a.high < b.high : a.low < b.low;
  }
};

template <typename T>
bool sortRank(const T&, std::int16_t (*)(const T&, const T&), SortRank&) {
  return false;
}

// A sequence kept in the order of a comparison function, refusing an element
// that compares as zero with one already stored.
//
// A comparison or matching function takes the caller's element first and a
// stored element second and returns negative (the caller's element goes
// before the stored one), zero (the same element, or a match) or positive
// (after, or no match). Statuses: 0 when the operation did its work, 1 when
// it did not.
//
// An insert behaves as a scan from the front: the element goes in front of
// the first stored element that it compares negative with, and is refused
// when one that it compares zero with comes before that place; so tied
// elements stay in the order they came. While the list is known to be in the
// consistent order of one comparison (every element of one order family,
// every insert made with that comparison, no `update` that moved an element's
// key), the place is found by binary search with the same result: only the
// elements tied with the new one can compare zero with it. `find`, `update`
// and `remove` with that comparison search the same way; any other match is a
// scan. An emptied list forgets its order.
//
// Reading is const: `begin`/`end` walk the elements in order, and every
// reader of the program does so. The cursor (`reset`, then `next` or
// `findNext` until they return 1) is a walk that keeps its place while the
// list changes: `find`, `update` and `insert` leave it on the element it was
// on; `remove` of that element moves it to the element after.
template <typename T>
class OrderedList {
 public:
  using Compare = std::int16_t (*)(const T& caller, const T& stored);
  using const_iterator = typename std::vector<T>::const_iterator;

  OrderedList() = default;
  // The copy holds copies of the same elements in the same order; its cursor
  // is on its first element.
  OrderedList(const OrderedList& source);
  OrderedList& operator=(const OrderedList& source);
  OrderedList(OrderedList&&) noexcept = default;
  OrderedList& operator=(OrderedList&&) noexcept = default;

  // Stores `element` in front of the first stored element S for which
  // compare(element, S) is negative, or at the end when there is none.
  // Refused (1, nothing changes) when an element for which the comparison is
  // zero is met before that place. When refused, a moved `element` keeps what
  // it held.
  // Given `placedAt`, an insert that is not refused tells there where the
  // element went.
  std::int16_t insert(const T& element, Compare compare, std::size_t* placedAt = nullptr);
  std::int16_t insert(T&& element, Compare compare, std::size_t* placedAt = nullptr);
  // The same as inserting every element in turn; returns how many were
  // refused. Sorted once and merged in when they fit the list's order.
  // Given `placedAt`, it is filled with the places the kept elements have in
  // the list afterwards, ascending.
  std::size_t insertAll(std::vector<T> elements, Compare compare,
                        std::vector<std::size_t>* placedAt = nullptr);
  // Copies the first element (from the front) that `match`es `record` over
  // `record`; on 1 the record keeps what it held.
  std::int16_t find(T& record, Compare match) const;
  // Like `find`, but the scan starts at the element under the cursor; when
  // found, the cursor moves to the element after the one found, otherwise it
  // does not move.
  std::int16_t findNext(T& record, Compare match);
  // Overwrites the first element that `match`es `record` with a copy of it;
  // the element keeps its place.
  std::int16_t update(const T& record, Compare match);
  // Takes out the first element that `match`es `key`.
  std::int16_t remove(const T& key, Compare match);
  // Puts the cursor on the first element (at the end when the list is empty).
  void reset() { cursor_ = 0; }
  // Copies the element under the cursor into `record` and moves the cursor on;
  // 1 at the end, and then the record keeps what it held.
  std::int16_t next(T& record);
  // Takes out every element; the list is empty and the cursor at the end.
  void clear();

  // By place, for a change taken back or made again (model/listchange.h).
  // The place of the first element that `match`es `key`, or size() when none.
  std::size_t indexOf(const T& key, Compare match) const { return firstMatch(key, match, 0); }
  const T& operator[](std::size_t at) const { return items_[at]; }
  // Takes out the elements at the places given (ascending, each below size()) in one pass and
  // returns them in their order.
  std::vector<T> takeOut(const std::vector<std::size_t>& at);
  // Puts the elements in so that each ends at the place given (ascending: their places in the list
  // afterwards), in one pass. The list keeps its order only where each fits between its
  // neighbours; an empty list takes on `compare`.
  void putIn(const std::vector<std::size_t>& at, std::vector<T> elements, Compare compare);

  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

 private:
  using Range = std::pair<std::size_t, std::size_t>;

  // Whether `element` may be placed by binary search under `compare`.
  bool searchable(const T& element, Compare compare) const;
  // The run of stored elements tied with `element` (empty: where it would go),
  // given or not how it compares with the last.
  Range tiedRange(const T& element) const;
  Range tiedRange(const T& element, std::int16_t againstLast) const;
  // The place by the scan from the front, or past the end (refused).
  std::size_t scanPlace(const T& element, Compare compare) const;
  std::size_t place(const T& element, Compare compare);
  std::size_t firstMatch(const T& key, Compare match, std::size_t from) const;
  void placeAt(std::size_t at, T&& element);
  static void sortStably(std::vector<T>& elements, Compare compare);
  // How a batch stands to the list's order.
  enum class Batch { inOrder, outOfOrder, mixed };
  Batch markRuns(const std::vector<T>& elements, std::vector<char>& refused) const;
  // Marks the repeats among the batch's sorted run [first, last), which the
  // stored run `stored` comes before.
  void markRepeats(const std::vector<T>& batch, std::size_t first, std::size_t last, Range stored,
                   std::vector<char>& refused) const;
  bool repeats(const T& element, const T& earlier) const { return order_(element, earlier) == 0; }
  bool sameKey(const T& a, const T& b) const { return order_(a, b) >= 0 && order_(b, a) >= 0; }
  void forgetOrder();
  // Whether the element at that place keeps the list in the order of `compare`.
  bool fitsAt(std::size_t at, Compare compare) const;

  std::vector<T> items_;
  std::size_t cursor_ = 0;
  // The comparison of the inserts and the family of the elements, and whether
  // the list is known to be in that comparison's consistent order.
  Compare order_ = nullptr;
  std::int16_t family_ = 0;
  bool ordered_ = true;
};

template <typename T>
OrderedList<T>::OrderedList(const OrderedList& source)
    : items_(source.items_),
      order_(source.order_),
      family_(source.family_),
      ordered_(source.ordered_) {}

template <typename T>
OrderedList<T>& OrderedList<T>::operator=(const OrderedList& source) {
  if (this != &source) {
    *this = OrderedList(source);
  }
  return *this;
}

template <typename T>
bool OrderedList<T>::searchable(const T& element, Compare compare) const {
  return ordered_ && compare == order_ && orderFamily(element) == family_;
}

template <typename T>
typename OrderedList<T>::Range OrderedList<T>::tiedRange(const T& element) const {
  return tiedRange(element, items_.empty() ? std::int16_t{1} : order_(element, items_.back()));
}

// A list read in order meets most new elements at its end, and most runs of
// tied elements are short.
template <typename T>
typename OrderedList<T>::Range OrderedList<T>::tiedRange(const T& element,
                                                         std::int16_t againstLast) const {
  const auto before = [this, &element](const T& stored) { return order_(stored, element) < 0; };
  const auto notAfter = [this, &element](const T& stored) { return order_(element, stored) >= 0; };
  const auto last = againstLast >= 0 ? items_.end()
                                     : std::partition_point(items_.begin(), items_.end(), notAfter);
  auto first = last;
  constexpr int kShortRun = 16;
  for (int step = 0; first != items_.begin() && !before(*(first - 1)); ++step) {
    if (step == kShortRun) {
      first = std::partition_point(items_.begin(), first, before);
      break;
    }
    --first;
  }
  return {static_cast<std::size_t>(first - items_.begin()),
          static_cast<std::size_t>(last - items_.begin())};
}

template <typename T>
std::size_t OrderedList<T>::scanPlace(const T& element, Compare compare) const {
  for (std::size_t at = 0; at < items_.size(); ++at) {
    const std::int16_t order = compare(element, items_[at]);
    if (order == 0) {
      return items_.size() + 1;
    }
    if (order < 0) {
      return at;
    }
  }
  return items_.size();
}

// Where `element` goes, or past the end when it is refused; the list takes on
// the order of the first insert and leaves it at the first that breaks it.
template <typename T>
std::size_t OrderedList<T>::place(const T& element, Compare compare) {
  if (items_.empty()) {
    order_ = compare;
    family_ = orderFamily(element);
    ordered_ = family_ >= 0;
  } else if (!searchable(element, compare)) {
    ordered_ = false;
  }
  if (!ordered_) {
    return scanPlace(element, compare);
  }
  const std::int16_t againstLast =
      items_.empty() ? std::int16_t{1} : order_(element, items_.back());
  if (againstLast == 0) {
    return items_.size() + 1;
  }
  const auto [first, last] = tiedRange(element, againstLast);
  for (std::size_t at = last; at > first; --at) {
    if (repeats(element, items_[at - 1])) {
      return items_.size() + 1;
    }
  }
  return last;
}

template <typename T>
void OrderedList<T>::placeAt(std::size_t at, T&& element) {
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(element));
  if (cursor_ >= at) {
    ++cursor_;
  }
}

template <typename T>
std::int16_t OrderedList<T>::insert(const T& element, Compare compare, std::size_t* placedAt) {
  T copy = element;
  return insert(std::move(copy), compare, placedAt);
}

template <typename T>
std::int16_t OrderedList<T>::insert(T&& element, Compare compare, std::size_t* placedAt) {
  const std::size_t at = place(element, compare);
  if (at > items_.size()) {
    return 1;
  }
  placeAt(at, std::move(element));
  if (placedAt != nullptr) {
    *placedAt = at;
  }
  return 0;
}

// Elements that do not all fit the list's order go in one by one. The others
// are sorted stably when they are out of order, their repeats (of a stored
// element or an earlier one of the batch) dropped, and the rest merged in
// after the stored elements they tie with.
template <typename T>
std::size_t OrderedList<T>::insertAll(std::vector<T> elements, Compare compare,
                                      std::vector<std::size_t>* placedAt) {
  if (placedAt != nullptr) {
    placedAt->clear();
  }
  if (elements.empty()) {
    return 0;
  }
  const std::int16_t family = orderFamily(elements.front());
  const bool fits = family >= 0 && (items_.empty() || searchable(elements.front(), compare));
  if (fits && items_.empty()) {
    order_ = compare;
    family_ = family;
    ordered_ = true;
  }
  std::vector<char> refused(elements.size(), 0);
  Batch batch = fits ? markRuns(elements, refused) : Batch::mixed;
  if (batch == Batch::mixed) {
    std::size_t count = 0;
    for (T& element : elements) {
      std::size_t at = 0;
      if (insert(std::move(element), compare, &at) != 0) {
        ++count;
      } else if (placedAt != nullptr) {
        for (std::size_t& earlier : *placedAt) {
          earlier += earlier >= at ? 1 : 0;
        }
        placedAt->push_back(at);
      }
    }
    if (placedAt != nullptr) {
      std::sort(placedAt->begin(), placedAt->end());
    }
    return count;
  }
  if (batch == Batch::outOfOrder) {
    sortStably(elements, compare);
    refused.assign(elements.size(), 0);
    markRuns(elements, refused);
  }
  const auto less = [compare](const T& a, const T& b) { return compare(a, b) < 0; };
  std::size_t kept = 0;
  for (std::size_t at = 0; at < elements.size(); ++at) {
    if (refused[at] == 0) {
      if (kept != at) {
        elements[kept] = std::move(elements[at]);
      }
      ++kept;
    }
  }
  elements.resize(kept);
  if (cursor_ < items_.size()) {
    cursor_ +=
        static_cast<std::size_t>(std::partition_point(elements.begin(), elements.end(),
                                                      [this, &less](const T& element) {
                                                        return less(element, items_[cursor_]);
                                                      }) -
                                 elements.begin());
  } else {
    cursor_ += kept;
  }
  const auto middle = static_cast<std::ptrdiff_t>(items_.size());
  if (placedAt != nullptr) {
    // The merge keeps a stored element before the new ones it ties with.
    placedAt->reserve(kept);
    for (std::size_t at = 0; at < kept; ++at) {
      const auto before = std::partition_point(items_.begin(), items_.end(), [&](const T& stored) {
        return !less(elements[at], stored);
      });
      placedAt->push_back(at + static_cast<std::size_t>(before - items_.begin()));
    }
  }
  if (items_.empty()) {
    items_ = std::move(elements);
  } else {
    items_.insert(items_.end(), std::make_move_iterator(elements.begin()),
                  std::make_move_iterator(elements.end()));
    std::inplace_merge(items_.begin(), items_.begin() + middle, items_.end(), less);
  }
  return refused.size() - kept;
}

// By rank when every element has one: the ranks with their places sorted,
// then each element moved once to its place.
template <typename T>
void OrderedList<T>::sortStably(std::vector<T>& elements, Compare compare) {
  std::vector<std::pair<SortRank, std::size_t>> ranks(elements.size());
  for (std::size_t at = 0; at < elements.size(); ++at) {
    if (!sortRank(elements[at], compare, ranks[at].first)) {
      std::stable_sort(elements.begin(), elements.end(),
                       [compare](const T& a, const T& b) { return compare(a, b) < 0; });
      return;
    }
    ranks[at].second = at;
  }
  std::sort(ranks.begin(), ranks.end());
  std::vector<T> sorted;
  sorted.reserve(elements.size());
  for (const auto& [rank, at] : ranks) {
    sorted.push_back(std::move(elements[at]));
  }
  elements = std::move(sorted);
}

// One pass: every element of the first one's family, in order, each run of
// tied ones checked for repeats as it ends (see markRepeats).
template <typename T>
typename OrderedList<T>::Batch OrderedList<T>::markRuns(const std::vector<T>& elements,
                                                        std::vector<char>& refused) const {
  const std::int16_t family = orderFamily(elements.front());
  const auto ofFamily = [family](const T& element) { return orderFamily(element) == family; };
  for (std::size_t first = 0; first < elements.size();) {
    std::size_t last = first + 1;
    for (; last < elements.size(); ++last) {
      if (!ofFamily(elements[last])) {
        return Batch::mixed;
      }
      if (order_(elements[last - 1], elements[last]) < 0) {
        break;
      }
      if (order_(elements[last], elements[last - 1]) < 0) {
        return std::all_of(elements.begin() + static_cast<std::ptrdiff_t>(last), elements.end(),
                           ofFamily)
                   ? Batch::outOfOrder
                   : Batch::mixed;
      }
    }
    if (last - first > 1 || !items_.empty()) {
      markRepeats(elements, first, last, tiedRange(elements[first]), refused);
    }
    first = last;
  }
  return Batch::inOrder;
}

// The run as the one-by-one inserts meet it: the stored elements, then the
// batch's in their order of arrival, each refused when it repeats one met
// before that was kept.
template <typename T>
void OrderedList<T>::markRepeats(const std::vector<T>& batch, std::size_t first, std::size_t last,
                                 Range stored, std::vector<char>& refused) const {
  constexpr std::size_t kShortRun = 16;
  const Compare byTie = tieOrder(order_);
  if (stored.second - stored.first + last - first <= kShortRun || byTie == nullptr) {
    for (std::size_t later = first; later < last; ++later) {
      bool repeated = false;
      for (std::size_t at = stored.first; at < stored.second && !repeated; ++at) {
        repeated = repeats(batch[later], items_[at]);
      }
      for (std::size_t earlier = first; earlier < later && !repeated; ++earlier) {
        repeated = refused[earlier] == 0 && repeats(batch[later], batch[earlier]);
      }
      refused[later] = repeated ? 1 : 0;
    }
    return;
  }
  // Sorted stably by the tie order, the repeats of an element follow it.
  constexpr std::size_t kStored = static_cast<std::size_t>(-1);
  struct Member {
    const T* element;
    std::size_t inBatch;  // kStored for a stored element
  };
  std::vector<Member> run;
  run.reserve(stored.second - stored.first + last - first);
  for (std::size_t at = stored.first; at < stored.second; ++at) {
    run.push_back({&items_[at], kStored});
  }
  for (std::size_t at = first; at < last; ++at) {
    run.push_back({&batch[at], at});
  }
  std::stable_sort(run.begin(), run.end(), [byTie](const Member& a, const Member& b) {
    return byTie(*a.element, *b.element) < 0;
  });
  for (std::size_t at = 1; at < run.size(); ++at) {
    if (run[at].inBatch != kStored && byTie(*run[at].element, *run[at - 1].element) == 0) {
      refused[run[at].inBatch] = 1;
    }
  }
}

template <typename T>
std::size_t OrderedList<T>::firstMatch(const T& key, Compare match, std::size_t from) const {
  if (from == 0 && searchable(key, match)) {
    const auto [first, last] = tiedRange(key);
    for (std::size_t at = first; at < last; ++at) {
      if (match(key, items_[at]) == 0) {
        return at;
      }
    }
    return items_.size();
  }
  for (std::size_t at = from; at < items_.size(); ++at) {
    if (match(key, items_[at]) == 0) {
      return at;
    }
  }
  return items_.size();
}

template <typename T>
std::int16_t OrderedList<T>::find(T& record, Compare match) const {
  const std::size_t at = firstMatch(record, match, 0);
  if (at == items_.size()) {
    return 1;
  }
  record = items_[at];
  return 0;
}

template <typename T>
std::int16_t OrderedList<T>::findNext(T& record, Compare match) {
  const std::size_t at = firstMatch(record, match, cursor_);
  if (at >= items_.size()) {
    return 1;
  }
  record = items_[at];
  cursor_ = at + 1;
  return 0;
}

template <typename T>
std::int16_t OrderedList<T>::update(const T& record, Compare match) {
  const std::size_t at = firstMatch(record, match, 0);
  if (at == items_.size()) {
    return 1;
  }
  if (ordered_ && (orderFamily(record) != family_ || !sameKey(record, items_[at]))) {
    ordered_ = false;
  }
  items_[at] = record;
  return 0;
}

template <typename T>
std::int16_t OrderedList<T>::remove(const T& key, Compare match) {
  const std::size_t at = firstMatch(key, match, 0);
  if (at == items_.size()) {
    return 1;
  }
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
  if (cursor_ > at) {
    --cursor_;
  }
  if (items_.empty()) {
    forgetOrder();
  }
  return 0;
}

template <typename T>
std::int16_t OrderedList<T>::next(T& record) {
  if (cursor_ >= items_.size()) {
    return 1;
  }
  record = items_[cursor_++];
  return 0;
}

template <typename T>
void OrderedList<T>::clear() {
  items_ = std::vector<T>();
  cursor_ = 0;
  forgetOrder();
}

template <typename T>
std::vector<T> OrderedList<T>::takeOut(const std::vector<std::size_t>& at) {
  std::vector<T> taken;
  taken.reserve(at.size());
  if (at.empty()) {
    return taken;
  }
  std::size_t kept = at.front();
  std::size_t next = 0;
  const std::size_t cursor = cursor_;
  for (std::size_t from = at.front(); from < items_.size(); ++from) {
    if (next < at.size() && at[next] == from) {
      taken.push_back(std::move(items_[from]));
      ++next;
      cursor_ -= from < cursor ? 1 : 0;
    } else {
      items_[kept++] = std::move(items_[from]);
    }
  }
  items_.resize(kept);
  if (items_.empty()) {
    forgetOrder();
  }
  return taken;
}

template <typename T>
void OrderedList<T>::putIn(const std::vector<std::size_t>& at, std::vector<T> elements,
                           Compare compare) {
  if (elements.empty()) {
    return;
  }
  if (items_.empty()) {
    order_ = compare;
    family_ = orderFamily(elements.front());
    ordered_ = family_ >= 0;
  }
  const std::size_t oldSize = items_.size();
  items_.resize(oldSize + elements.size());
  // From the back: each old element moves up by the number of new ones before it.
  std::size_t from = oldSize;
  std::size_t next = elements.size();
  // Below the first new place every old element stays where it is.
  for (std::size_t to = items_.size(); next > 0;) {
    --to;
    if (at[next - 1] == to) {
      items_[to] = std::move(elements[--next]);
    } else {
      items_[to] = std::move(items_[--from]);
    }
  }
  for (const std::size_t place : at) {
    cursor_ += place <= cursor_ ? 1 : 0;
    if (ordered_ && !fitsAt(place, compare)) {
      ordered_ = false;
    }
  }
}

template <typename T>
bool OrderedList<T>::fitsAt(std::size_t at, Compare compare) const {
  const T& element = items_[at];
  return compare == order_ && orderFamily(element) == family_ &&
         (at == 0 || order_(element, items_[at - 1]) >= 0) &&
         (at + 1 == items_.size() || order_(items_[at + 1], element) >= 0);
}

// An empty list is in every order.
template <typename T>
void OrderedList<T>::forgetOrder() {
  order_ = nullptr;
  family_ = 0;
  ordered_ = true;
}

#endif  // TABULON_MODEL_ORDEREDLIST_H

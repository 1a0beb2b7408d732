#ifndef TABULON_MODEL_ORDEREDLIST_H
#define TABULON_MODEL_ORDEREDLIST_H

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "model/hugepageallocator.h"
#include "model/keyset.h"
#include "model/nodeindex.h"
#include "model/orderkey.h"
#include "model/ranksort.h"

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

template <typename T>
bool orderKey(const T&, std::int16_t (*)(const T&, const T&), OrderKey&) {
  return false;
}

// A singly linked list kept in the order of a comparison function, refusing an
// element that compares as zero with one already stored.
//
// The list owns its elements: every operation copies in or out (an insert may
// move in), so no caller ever holds a reference into the list. A comparison or matching
// function takes the caller's element first and a stored element second and
// returns negative (the caller's element goes before the stored one), zero (the
// same element, or a match) or positive (after, or no match).
//
// Statuses: 0 when the operation did its work, 1 when it did not.
//
// One read cursor serves walks (`reset`, then `next` or `findNext` until they
// return 1). `find`, `update` and `insert` leave the cursor alone; `remove`
// of the element under the cursor moves the cursor to the element after it.
//
// Inserting is in general a scan from the front. While the list is known to
// be in the consistent order of one comparison (all elements of one order
// family, every insert made with that comparison, no `update` that changed an
// element's key), the place is found with the result the scan from the front
// would give, at less cost: in such a list only the elements tied with the
// new one can compare zero with it, and its place is after the last of them.
// An element that does not compare negative against the last one is decided
// at the tail, comparing only the tail's run of elements tied with it, so a
// list filled in its own order (a league file as it is written) costs
// constant time per element. The first element that goes anywhere else, or a
// tail run longer than kLongRun, makes an index over the nodes (NodeIndex),
// kept from then on. When the comparison has an order key (see `orderKey`),
// the index holds the nodes by key, rank and then identity, and a refusal is
// one search; the greatest key of each run of tied elements keeps the run's
// last node in the list, where the next element of that rank goes. When,
// before the first walk after the keyed index was made, more elements than
// an eighth of the list it was made from go elsewhere than its end (a league
// file out of order adds one after another), the list's elements and those
// that follow are only collected, in the order they come; a repeated key is refused at once,
// by comparing with the last one while they come in key order and through a
// hash set of the keys (KeySet) from the first that does not. The next walk,
// find, update, remove, copy or clear sorts them once by rank (sortByRank),
// keeping the order of arrival among tied elements as the scan from the
// front does, and links their nodes in that order; the index is made from
// the sorted run at the first insert or remove after that, as a list that
// is only read does not need it (clear only destroys them). Without a key the index holds the
// nodes in list order, found by calling the
// comparison, and a refusal looks through the run of tied elements. Any other
// list keeps the scan from the front until it is emptied.
//
// Nodes live in blocks of kBlockRooms that the list takes as it grows, one
// allocation for many elements, as a league file adds a node per game; the
// room of a removed element serves the next insert. `clear` and the
// destructor give every block back. Memory that cannot be obtained ends the
// program (std::bad_alloc is not caught).
template <typename T>
class OrderedList {
 public:
  using Compare = std::int16_t (*)(const T& caller, const T& stored);

  OrderedList() = default;
  // The copy holds copies of the same elements in the same order; its cursor
  // is on its first element.
  OrderedList(const OrderedList& source);
  OrderedList& operator=(const OrderedList& source);
  ~OrderedList();

  // Stores a copy of `element` in front of the first stored element S for
  // which compare(element, S) is negative, or at the end when there is none.
  // Refused (1, nothing changes) when an element for which the comparison is
  // zero is met before that place.
  std::int16_t insert(const T& element, Compare compare);
  // The same, moving `element` into the list instead of copying it; when
  // refused, `element` keeps what it held.
  std::int16_t insert(T&& element, Compare compare);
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
  // Unlinks and destroys the first element that `match`es `key`.
  std::int16_t remove(const T& key, Compare match);
  // Puts the cursor on the first element (at the end when the list is empty).
  void reset();
  // Copies the element under the cursor into `record` and moves the cursor on;
  // 1 at the end, and then the record keeps what it held.
  std::int16_t next(T& record);
  // Destroys every element; the list is empty and the cursor at the end.
  void clear();

 private:
  struct Node {
    T value;
    Node* next;
  };

  // Room for one node: a node, or while it is free the next free room.
  union Room {
    Room() {}
    ~Room() {}
    Node node;
    Room* nextFree;
  };

  static constexpr int kBlockRooms = 64;
  static constexpr int kLongRun = 16;

  struct Block {
    Room rooms[kBlockRooms];
    Block* previous;
  };

  // Without a key, `node` is the element's node. With a key, an entry is
  // found by its key and its node is not needed: the entry of the greatest
  // key of a run of tied elements holds the run's last node in the list
  // instead, that of its smallest key the run's first node (of a run of one,
  // both are its node), and the others' is not read. An insert then learns
  // both neighbours of its node from the index, and need not wait for the
  // node before, far away in memory, to learn the one after. An entry takes
  // 24 bytes.
  struct Entry {
    OrderKey key;
    Node* node;
  };
  // An element collected before its node is linked, in the order of arrival.
  struct Pending {
    OrderKey key;
    Node* node;
  };
  using Index = NodeIndex<Entry>;
  using Position = typename Index::Position;

  template <typename Element>
  Node* newNode(Element&& element, Node* next);
  void deleteNode(Node* node);

  void copyFrom(const OrderedList& source);
  void buildIndex();
  void collectPending();
  bool pendingHolds(const OrderKey& key);
  void relink() const;
  void makeIndex();
  using PendingElements = std::vector<Pending, HugePageAllocator<Pending>>;
  static void sortByKey(typename PendingElements::iterator first,
                        typename PendingElements::iterator last);
  void link(Node* node);
  void deferLink(Node* previous, Node* node);
  void writeDeferredLinks() const;
  void linkAfter(Node* previous, Node* node);
  // Both inserts: `Element` is `const T&` to copy, `T` to move.
  template <typename Element>
  std::int16_t place(Element&& element, Compare compare);
  template <typename Element>
  std::int16_t insertFromFront(Element&& element, Compare compare);
  template <typename Element>
  std::int16_t insertAtTail(Element&& element, std::int16_t againstLast);
  Node* tiedRunStart();
  template <typename Element>
  std::int16_t insertByKey(Element&& element, const OrderKey& key);
  template <typename Element>
  std::int16_t insertInOrder(Element&& element);
  // The position after the last entry whose rank is not above the key's (the
  // element's).
  Position afterRank(const OrderKey& key) const;
  Position afterRank(const T& element) const;
  // The same for a key whose place in its run is `at`.
  Position runEndFrom(Position at, const OrderKey& key) const;
  // The position of the first entry of the key's rank, from `at`, an entry
  // of that rank or the place just after them.
  Position runStartFrom(Position at, const OrderKey& key) const;
  OrderKey keyOf(const T& element) const;
  void unindex(Node* node, Node* previous);
  bool sameKey(const T& a, const T& b) const;
  void forgetOrder();
  void dropIndex();

  // While a keyed index is due and its elements are collected in `pending_`
  // (`linked_` false), the links, these two and the index are out of date;
  // relink(), which every walk calls first, brings them up to date without
  // changing what the list holds.
  mutable Node* first_ = nullptr;
  mutable Node* last_ = nullptr;
  Node* cursor_ = nullptr;
  // The comparison of the inserts and the family of the elements while the
  // list is known to be in that comparison's consistent order, whether the
  // comparison has an order key, and whether the index has been made (it is
  // kept only while `ordered_`).
  Compare order_ = nullptr;
  std::int16_t family_ = 0;
  bool ordered_ = true;
  bool keyed_ = false;
  bool indexed_ = false;
  mutable bool linked_ = true;
  // Whether the keyed index was made by buildIndex and no walk has come
  // since, and how many more elements may then go elsewhere than the end
  // before the list's elements are collected.
  mutable bool indexUnwalked_ = false;
  std::size_t unwalkedAllowance_ = 0;
  mutable Index index_;
  // The collected elements; after relink() (`indexDue_`), the same in list
  // order, until makeIndex() has made the index from them.
  mutable PendingElements pending_;
  mutable bool indexDue_ = false;
  // The pending elements' keys, kept once they stop coming in key order.
  mutable KeySet pendingKeys_;
  bool pendingInKeyOrder_ = true;
  // Links inserts by key have yet to write into the nodes before their own,
  // in the order they were made. Those nodes lie anywhere in memory: written
  // one an insert, each waits for its page and line on its own; written
  // kDeferredLinks at a time, each asked for some links ahead, the waits
  // overlap. relink(), which every walk calls first, writes them all. Only
  // the first `deferredCount_` are ever read, so a new or copied list leaves
  // the others as they are.
  struct DeferredLink {
    Node* previous;
    Node* node;
  };
  static constexpr unsigned kDeferredLinks = 256;
  mutable DeferredLink deferredLinks_[kDeferredLinks];
  mutable unsigned deferredCount_ = 0;
  // Without the index: the first node of the tail's run of elements whose key
  // equals the last one's; null when it must be worked out again.
  Node* tiedRun_ = nullptr;
  // The newest block (each links to the one taken before it), how many of
  // its rooms have been handed out, and the rooms given back.
  Block* blocks_ = nullptr;
  int roomsTaken_ = kBlockRooms;
  Room* freeRooms_ = nullptr;
};

template <typename T>
OrderedList<T>::OrderedList(const OrderedList& source) {
  copyFrom(source);
}

template <typename T>
OrderedList<T>& OrderedList<T>::operator=(const OrderedList& source) {
  if (this != &source) {
    clear();
    copyFrom(source);
  }
  return *this;
}

template <typename T>
OrderedList<T>::~OrderedList() {
  clear();
}

template <typename T>
void OrderedList<T>::copyFrom(const OrderedList& source) {
  source.relink();
  for (const Node* node = source.first_; node != nullptr; node = node->next) {
    link(newNode(node->value, nullptr));
  }
  cursor_ = first_;
  order_ = source.order_;
  family_ = source.family_;
  ordered_ = source.ordered_;
  keyed_ = source.keyed_;
  if (source.indexed_) {
    buildIndex();
  }
}

// Without a key, the entries in list order. With a key, the index is made at
// once from the list, which is in order (see relink()): the elements that
// follow a long run at the tail, or one or a few going elsewhere (Add Game in
// a large league), are best added to it. When before the next walk more
// elements than an eighth of the list go elsewhere than the end (a league
// file out of order), the elements are collected as pending after all.
template <typename T>
void OrderedList<T>::buildIndex() {
  if (keyed_) {
    collectPending();
    unwalkedAllowance_ = pending_.size() / 8;
    relink();
    indexUnwalked_ = true;
  } else {
    for (Node* node = first_; node != nullptr; node = node->next) {
      index_.insert(index_.end(), Entry{{}, node});
    }
  }
  indexed_ = true;
}

// The list's elements as pending, in list order; the nodes are linked anew by
// relink().
template <typename T>
void OrderedList<T>::collectPending() {
  writeDeferredLinks();
  pendingInKeyOrder_ = true;
  for (Node* node = first_; node != nullptr; node = node->next) {
    const OrderKey key = keyOf(node->value);
    pendingInKeyOrder_ = pendingInKeyOrder_ && (pending_.empty() || pending_.back().key < key);
    pending_.push_back(Pending{key, node});
  }
  linked_ = false;
}

// Whether the pending elements hold an element of that key. While they came
// in the order of their keys only the last can; from the first key that
// does not, the hash set answers (taking in every pending key first).
template <typename T>
bool OrderedList<T>::pendingHolds(const OrderKey& key) {
  if (pendingInKeyOrder_ && (pending_.empty() || pending_.back().key < key)) {
    return false;
  }
  pendingInKeyOrder_ = false;
  return !pendingKeys_.add(key, pending_);
}

// Sorts the pending elements by rank, tied ones in their order of arrival
// (the list's order), and links their nodes in that order; they stay, in
// that order, for makeIndex().
// A run of tied elements in the order of their keys: most runs are short,
// and sorted in place by inserting each in turn; a long one (a day's games
// all at one time) by std::sort unless it is in order already.
template <typename T>
void OrderedList<T>::sortByKey(typename PendingElements::iterator first,
                               typename PendingElements::iterator last) {
  constexpr std::ptrdiff_t kShortRun = 16;
  if (last - first > kShortRun) {
    const auto byKey = [](const Pending& a, const Pending& b) { return a.key < b.key; };
    if (!std::is_sorted(first, last, byKey)) {
      std::sort(first, last, byKey);
    }
    return;
  }
  for (auto next = first + 1; next < last; ++next) {
    const Pending moved = *next;
    auto at = next;
    for (; at != first && moved.key < (at - 1)->key; --at) {
      *at = *(at - 1);
    }
    *at = moved;
  }
}

template <typename T>
void OrderedList<T>::relink() const {
  writeDeferredLinks();
  indexUnwalked_ = false;
  if (linked_) {
    return;
  }
  pendingKeys_.clear();
  PendingElements scratch;
  if (!std::is_sorted(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
        return rankBefore(a.key, b.key);
      })) {
    sortByRank(pending_, scratch);
  }
  // The nodes lie anywhere in memory: each is asked for some links ahead.
  constexpr std::size_t kAhead = 16;
  Node* previous = nullptr;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (i + kAhead < pending_.size()) {
      __builtin_prefetch(&pending_[i + kAhead].node->next, 1);
    }
    (previous == nullptr ? first_ : previous->next) = pending_[i].node;
    previous = pending_[i].node;
  }
  if (previous != nullptr) {
    previous->next = nullptr;
  }
  last_ = previous;
  linked_ = true;
  indexDue_ = true;
}

// The keyed index from the elements relink() sorted, when it is first
// needed (an insert or a remove: a list that is only read never needs it):
// each run of tied elements in the order of their identities, its greatest
// key holding the run's last node and its smallest the run's first.
template <typename T>
void OrderedList<T>::makeIndex() {
  if (!indexDue_) {
    return;
  }
  for (auto run = pending_.begin(); run != pending_.end();) {
    auto runEnd = run + 1;
    while (runEnd != pending_.end() && sameRank(runEnd->key, run->key)) {
      ++runEnd;
    }
    Node* const runFirst = run->node;
    Node* const runLast = (runEnd - 1)->node;
    sortByKey(run, runEnd);
    for (; run != runEnd; ++run) {
      index_.insert(index_.end(), Entry{run->key, run + 1 == runEnd ? runLast : runFirst});
    }
  }
  pending_ = PendingElements();
  indexDue_ = false;
}

template <typename T>
void OrderedList<T>::link(Node* node) {
  if (last_ == nullptr) {
    first_ = node;
  } else {
    last_->next = node;
  }
  last_ = node;
}

template <typename T>
void OrderedList<T>::deferLink(Node* previous, Node* node) {
  if (deferredCount_ == kDeferredLinks) {
    writeDeferredLinks();
  }
  deferredLinks_[deferredCount_++] = {previous, node};
}

template <typename T>
void OrderedList<T>::writeDeferredLinks() const {
  constexpr unsigned kAhead = 16;
  const unsigned count = deferredCount_;
  for (unsigned i = 0; i < std::min(kAhead, count); ++i) {
    __builtin_prefetch(&deferredLinks_[i].previous->next, 1);
  }
  for (unsigned i = 0; i < count; ++i) {
    if (i + kAhead < count) {
      __builtin_prefetch(&deferredLinks_[i + kAhead].previous->next, 1);
    }
    deferredLinks_[i].previous->next = deferredLinks_[i].node;
  }
  deferredCount_ = 0;
}

// Links `node` after `previous`, or at the front when it is null.
template <typename T>
void OrderedList<T>::linkAfter(Node* previous, Node* node) {
  if (previous == nullptr) {
    node->next = first_;
    first_ = node;
  } else {
    node->next = previous->next;
    previous->next = node;
  }
  if (node->next == nullptr) {
    last_ = node;
  }
}

template <typename T>
std::int16_t OrderedList<T>::insert(const T& element, Compare compare) {
  return place(element, compare);
}

template <typename T>
std::int16_t OrderedList<T>::insert(T&& element, Compare compare) {
  return place(std::move(element), compare);
}

template <typename T>
template <typename Element>
std::int16_t OrderedList<T>::place(Element&& element, Compare compare) {
  if (first_ == nullptr) {
    OrderKey key;
    order_ = compare;
    family_ = orderFamily(element);
    ordered_ = family_ >= 0;
    keyed_ = ordered_ && orderKey(element, compare, key);
  } else if (ordered_ && (compare != order_ || orderFamily(element) != family_)) {
    relink();
    dropIndex();
  }
  if (!ordered_) {
    return insertFromFront(std::forward<Element>(element), compare);
  }
  if (!indexed_) {
    const std::int16_t againstLast =
        last_ == nullptr ? std::int16_t{1} : compare(element, last_->value);
    if (againstLast >= 0 && (last_ == nullptr || tiedRunStart() != nullptr)) {
      return insertAtTail(std::forward<Element>(element), againstLast);
    }
    buildIndex();
  }
  if (keyed_) {
    const OrderKey key = keyOf(element);
    return insertByKey(std::forward<Element>(element), key);
  }
  return insertInOrder(std::forward<Element>(element));
}

template <typename T>
template <typename Element>
std::int16_t OrderedList<T>::insertFromFront(Element&& element, Compare compare) {
  Node* previous = nullptr;
  for (Node* node = first_; node != nullptr; previous = node, node = node->next) {
    const std::int16_t order = compare(element, node->value);
    if (order == 0) {
      return 1;
    }
    if (order < 0) {
      linkAfter(previous, newNode(std::forward<Element>(element), nullptr));
      return 0;
    }
  }
  link(newNode(std::forward<Element>(element), nullptr));
  return 0;
}

// The element did not compare negative against the last one, so in a
// consistently ordered list it compares positive against every element before
// the tied run: the scan from the front would reach the run and decide there.
template <typename T>
template <typename Element>
std::int16_t OrderedList<T>::insertAtTail(Element&& element, std::int16_t againstLast) {
  for (Node* node = tiedRun_; node != last_ && node != nullptr; node = node->next) {
    if (order_(element, node->value) == 0) {
      return 1;
    }
  }
  if (last_ != nullptr && againstLast == 0) {
    return 1;
  }
  Node* node = newNode(std::forward<Element>(element), nullptr);
  if (last_ == nullptr || order_(last_->value, node->value) < 0) {
    tiedRun_ = node;
  }
  link(node);
  return 0;
}

// The first node of the tail's tied run, worked out again when needed; null
// when the run is longer than kLongRun, which the index serves better.
template <typename T>
typename OrderedList<T>::Node* OrderedList<T>::tiedRunStart() {
  if (tiedRun_ == nullptr) {
    tiedRun_ = first_;
    for (Node* node = first_; node != last_; node = node->next) {
      if (!sameKey(node->value, last_->value)) {
        tiedRun_ = node->next;
      }
    }
  }
  int length = 1;
  for (Node* node = tiedRun_; node != last_; node = node->next) {
    if (++length > kLongRun) {
      return nullptr;
    }
  }
  return tiedRun_;
}

// The new node goes after the run's last node, or after the last node of the
// run before when it starts a run (at the front when there is none), and
// before the first node of the run after (at the end when there is none).
// The greatest key of its run then keeps it as the run's last node; a new
// smallest key takes over the run's first node.
template <typename T>
template <typename Element>
std::int16_t OrderedList<T>::insertByKey(Element&& element, const OrderKey& key) {
  if (!linked_) {
    if (pendingHolds(key)) {
      return 1;
    }
    pending_.push_back(Pending{key, newNode(std::forward<Element>(element), nullptr)});
    return 0;
  }
  makeIndex();
  Position at = index_.end();
  const bool last = index_.empty() || index_.back().key < key;
  if (!last && indexUnwalked_) {
    if (unwalkedAllowance_ == 0) {
      index_.clear();
      collectPending();
      return insertByKey(std::forward<Element>(element), key);
    }
    --unwalkedAllowance_;
  }
  if (!last) {
    at = index_.firstWhere([&key](const Entry& entry) { return !(entry.key < key); });
    if (index_[at].key == key) {
      return 1;
    }
  }
  const Position runEnd = last ? index_.end() : runEndFrom(at, key);
  Entry* greatest = index_.atBegin(runEnd) ? nullptr : &index_[index_.before(runEnd)];
  Node* previous = greatest == nullptr ? nullptr : greatest->node;
  Node* next = index_.atEnd(runEnd) ? nullptr : index_[runEnd].node;
  Node* node = newNode(std::forward<Element>(element), next);
  Entry entry{key, node};
  if (greatest != nullptr && sameRank(greatest->key, key) && key < greatest->key) {
    // A new smallest key of the run takes over the run's first node.
    if (index_.atBegin(at) || !sameRank(index_[index_.before(at)].key, key)) {
      entry.node = index_[at].node;
    }
    greatest->node = node;
  }
  index_.insert(at, entry);
  if (previous == nullptr) {
    first_ = node;
  } else {
    deferLink(previous, node);
  }
  if (next == nullptr) {
    last_ = node;
  }
  return 0;
}

// Without a key only the run of elements tied with the new one, just before
// its place, can hold an element that compares zero with it.
template <typename T>
template <typename Element>
std::int16_t OrderedList<T>::insertInOrder(Element&& element) {
  const Position end = afterRank(element);
  for (Position position = end; !index_.atBegin(position);) {
    position = index_.before(position);
    const T& stored = index_[position].node->value;
    if (order_(element, stored) == 0) {
      return 1;
    }
    if (order_(stored, element) < 0) {
      break;
    }
  }
  Node* previous = index_.atBegin(end) ? nullptr : index_[index_.before(end)].node;
  Node* node = newNode(std::forward<Element>(element), nullptr);
  linkAfter(previous, node);
  index_.insert(end, Entry{{}, node});
  return 0;
}

// The same from `at`, the place of the key in its run: the entries that
// follow it there are next to it, so a short run is looked through and only
// a long one searched.
template <typename T>
typename OrderedList<T>::Position OrderedList<T>::runEndFrom(Position at,
                                                             const OrderKey& key) const {
  for (int step = 0; step < kLongRun; ++step) {
    if (index_.atEnd(at) || !sameRank(index_[at].key, key)) {
      return at;
    }
    at = index_.after(at);
  }
  return afterRank(key);
}

template <typename T>
typename OrderedList<T>::Position OrderedList<T>::runStartFrom(Position at,
                                                               const OrderKey& key) const {
  for (int step = 0; step < kLongRun; ++step) {
    if (index_.atBegin(at)) {
      return at;
    }
    const Position before = index_.before(at);
    if (!sameRank(index_[before].key, key)) {
      return at;
    }
    at = before;
  }
  return index_.firstWhere([&key](const Entry& entry) { return !rankBefore(entry.key, key); });
}

template <typename T>
typename OrderedList<T>::Position OrderedList<T>::afterRank(const OrderKey& key) const {
  return index_.firstWhere([&key](const Entry& entry) { return rankBefore(key, entry.key); });
}

template <typename T>
typename OrderedList<T>::Position OrderedList<T>::afterRank(const T& element) const {
  if (index_.empty() || order_(element, index_.back().node->value) >= 0) {
    return index_.end();
  }
  return index_.firstWhere(
      [this, &element](const Entry& entry) { return order_(element, entry.node->value) < 0; });
}

template <typename T>
OrderKey OrderedList<T>::keyOf(const T& element) const {
  OrderKey key;
  orderKey(element, order_, key);
  return key;
}

// Takes the entry of `node`, whose node before it in the list is `previous`,
// out of the index. When the node is the run's last, the node before it
// becomes the run's last, and when it is the run's first, the node after it
// the run's first (the run's elements are adjacent in the list); when its
// key held the run's last (first) node, the next greatest (smallest) key of
// the run takes it.
template <typename T>
void OrderedList<T>::unindex(Node* node, Node* previous) {
  if (!keyed_) {
    Position position = index_.before(afterRank(node->value));
    while (index_[position].node != node) {
      position = index_.before(position);
    }
    index_.erase(position);
    return;
  }
  makeIndex();
  const OrderKey key = keyOf(node->value);
  const Position at = index_.firstWhere([&key](const Entry& entry) { return !(entry.key < key); });
  Entry& own = index_[at];
  Entry& smallest = index_[runStartFrom(at, key)];
  Entry& greatest = index_[index_.before(runEndFrom(at, key))];
  if (&smallest != &greatest) {
    Node* const first = smallest.node == node ? node->next : smallest.node;
    Node* const last = greatest.node == node ? previous : greatest.node;
    (&smallest == &own ? index_[index_.after(at)] : smallest).node = first;
    (&greatest == &own ? index_[index_.before(at)] : greatest).node = last;
  }
  index_.erase(at);
}

template <typename T>
bool OrderedList<T>::sameKey(const T& a, const T& b) const {
  return order_(a, b) >= 0 && order_(b, a) >= 0;
}

template <typename T>
std::int16_t OrderedList<T>::find(T& record, Compare match) const {
  relink();
  for (const Node* node = first_; node != nullptr; node = node->next) {
    if (match(record, node->value) == 0) {
      record = node->value;
      return 0;
    }
  }
  return 1;
}

template <typename T>
std::int16_t OrderedList<T>::findNext(T& record, Compare match) {
  relink();
  for (Node* node = cursor_; node != nullptr; node = node->next) {
    if (match(record, node->value) == 0) {
      record = node->value;
      cursor_ = node->next;
      return 0;
    }
  }
  return 1;
}

template <typename T>
std::int16_t OrderedList<T>::update(const T& record, Compare match) {
  relink();
  for (Node* node = first_; node != nullptr; node = node->next) {
    if (match(record, node->value) == 0) {
      if (ordered_) {
        const bool keepsPlace =
            orderFamily(record) == family_ &&
            (keyed_ ? keyOf(record) == keyOf(node->value) : sameKey(record, node->value));
        if (!keepsPlace) {
          dropIndex();
        }
      }
      node->value = record;
      return 0;
    }
  }
  return 1;
}

template <typename T>
std::int16_t OrderedList<T>::remove(const T& key, Compare match) {
  relink();
  Node* previous = nullptr;
  for (Node* node = first_; node != nullptr; previous = node, node = node->next) {
    if (match(key, node->value) == 0) {
      if (indexed_) {
        unindex(node, previous);
      }
      // A run that loses its only element must be worked out again.
      if (tiedRun_ == node) {
        tiedRun_ = node->next;
      }
      if (previous == nullptr) {
        first_ = node->next;
      } else {
        previous->next = node->next;
      }
      if (cursor_ == node) {
        cursor_ = node->next;
      }
      if (last_ == node) {
        last_ = previous;
      }
      deleteNode(node);
      if (first_ == nullptr) {
        forgetOrder();
      }
      return 0;
    }
  }
  return 1;
}

template <typename T>
void OrderedList<T>::reset() {
  relink();
  cursor_ = first_;
}

template <typename T>
std::int16_t OrderedList<T>::next(T& record) {
  relink();
  if (cursor_ == nullptr) {
    return 1;
  }
  record = cursor_->value;
  cursor_ = cursor_->next;
  return 0;
}

template <typename T>
template <typename Element>
typename OrderedList<T>::Node* OrderedList<T>::newNode(Element&& element, Node* next) {
  Room* room = freeRooms_;
  if (room != nullptr) {
    freeRooms_ = room->nextFree;
  } else {
    if (roomsTaken_ == kBlockRooms) {
      Block* block = new Block;
      block->previous = blocks_;
      blocks_ = block;
      roomsTaken_ = 0;
    }
    room = &blocks_->rooms[roomsTaken_++];
  }
  return new (&room->node) Node{std::forward<Element>(element), next};
}

template <typename T>
void OrderedList<T>::deleteNode(Node* node) {
  node->~Node();
  Room* room = reinterpret_cast<Room*>(node);
  room->nextFree = freeRooms_;
  freeRooms_ = room;
}

template <typename T>
void OrderedList<T>::clear() {
  writeDeferredLinks();
  if (linked_) {
    while (first_ != nullptr) {
      Node* doomed = first_;
      first_ = first_->next;
      doomed->~Node();
    }
  } else {
    // Nothing to sort: the pending elements are all there is.
    for (const Pending& pending : pending_) {
      pending.node->~Node();
    }
    pending_ = PendingElements();
    pendingKeys_.clear();
    first_ = nullptr;
    linked_ = true;
  }
  while (blocks_ != nullptr) {
    Block* doomed = blocks_;
    blocks_ = blocks_->previous;
    delete doomed;
  }
  roomsTaken_ = kBlockRooms;
  freeRooms_ = nullptr;
  last_ = nullptr;
  cursor_ = nullptr;
  tiedRun_ = nullptr;
  forgetOrder();
}

// An empty list is in every order.
template <typename T>
void OrderedList<T>::forgetOrder() {
  index_.clear();
  pending_ = PendingElements();
  indexDue_ = false;
  order_ = nullptr;
  family_ = 0;
  ordered_ = true;
  keyed_ = false;
  indexed_ = false;
}

template <typename T>
void OrderedList<T>::dropIndex() {
  index_.clear();
  pending_ = PendingElements();
  indexDue_ = false;
  ordered_ = false;
  indexed_ = false;
}

#endif  // TABULON_MODEL_ORDEREDLIST_H

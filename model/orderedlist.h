#ifndef TABULON_MODEL_ORDEREDLIST_H
#define TABULON_MODEL_ORDEREDLIST_H

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "model/nodeindex.h"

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

// A key that places an element in a consistent order without calling the
// comparison: elements of one family compare as their ranks (`high`, then
// `low`) do, and two of equal rank compare zero exactly when their
// `identity`s are equal. A type whose comparison has such a key declares its
// own `orderKey` beside the type: it fills `key` and returns true for the
// comparisons it knows, false for any other.
struct OrderKey {
  std::uint64_t high = 0;
  std::uint32_t low = 0;
  std::uint32_t identity = 0;
};

inline bool sameRank(const OrderKey& a, const OrderKey& b) {
  return a.high == b.high && a.low == b.low;
}

inline bool rankBefore(const OrderKey& a, const OrderKey& b) {
  return a.high != b.high ? a.high < b.high : a.low < b.low;
}

inline bool operator==(const OrderKey& a, const OrderKey& b) {
  return sameRank(a, b) && a.identity == b.identity;
}

inline bool operator<(const OrderKey& a, const OrderKey& b) {
  return sameRank(a, b) ? a.identity < b.identity : rankBefore(a, b);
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
// last node in the list, where the next element of that rank goes. A keyed
// index, when it is made, first takes the elements that follow without
// linking their nodes (a league file out of order adds one after another);
// the next walk, find, update, remove, copy or clear links them all in one
// pass through the index, in the order the scan from the front would have
// given, and later elements are linked as they come. Without a
// key the index holds the nodes in list order, found by calling the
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

  // In a keyed index, the entry of the greatest key of a run of tied
  // elements also holds the run's last node in the list; while the nodes are
  // not linked, every entry holds the order of its insert instead.
  struct Entry {
    OrderKey key;
    Node* node;
    union {
      Node* runLast;
      std::uint64_t insertNumber;
    };
  };
  using Index = NodeIndex<Entry>;
  using Position = typename Index::Position;

  template <typename Element>
  Node* newNode(Element&& element, Node* next);
  void deleteNode(Node* node);

  void copyFrom(const OrderedList& source);
  void buildIndex();
  void relink() const;
  void link(Node* node);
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
  OrderKey keyOf(const T& element) const;
  void unindex(Node* node, Node* previous);
  bool sameKey(const T& a, const T& b) const;
  void forgetOrder();
  void dropIndex();

  // While a keyed index holds nodes not yet linked (`linked_` false), the
  // links and these two are out of date; relink(), which every walk calls
  // first, brings them up to date without changing what the list holds.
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
  std::uint64_t nextInsertNumber_ = 0;
  mutable Index index_;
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

// The entries in list order; with a key, each run of tied elements then in
// the order of their identities, numbered in list order until relink().
template <typename T>
void OrderedList<T>::buildIndex() {
  std::vector<Entry> entries;
  for (Node* node = first_; node != nullptr; node = node->next) {
    entries.push_back(Entry{keyed_ ? keyOf(node->value) : OrderKey{}, node, nullptr});
  }
  if (keyed_) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      entries[i].insertNumber = i;
    }
    nextInsertNumber_ = entries.size();
    for (auto run = entries.begin(); run != entries.end();) {
      const auto runEnd = std::find_if(run, entries.end(), [&run](const Entry& entry) {
        return !sameRank(entry.key, run->key);
      });
      std::sort(run, runEnd, [](const Entry& a, const Entry& b) { return a.key < b.key; });
      run = runEnd;
    }
    linked_ = false;
  }
  for (const Entry& entry : entries) {
    index_.insert(index_.end(), entry);
  }
  indexed_ = true;
}

// Links the nodes of a keyed index: runs in the index's order, the elements
// of a run in the order of their inserts, each run's last node kept by its
// greatest key.
template <typename T>
void OrderedList<T>::relink() const {
  if (linked_) {
    return;
  }
  Node* previous = nullptr;
  std::vector<Entry*> run;
  for (Position position{}; !index_.atEnd(position);) {
    run.clear();
    const OrderKey rank = index_[position].key;
    while (!index_.atEnd(position) && sameRank(index_[position].key, rank)) {
      run.push_back(&index_[position]);
      position = index_.after(position);
    }
    Entry* greatest = run.back();
    std::sort(run.begin(), run.end(),
              [](const Entry* a, const Entry* b) { return a->insertNumber < b->insertNumber; });
    for (const Entry* entry : run) {
      (previous == nullptr ? first_ : previous->next) = entry->node;
      previous = entry->node;
    }
    greatest->runLast = previous;
  }
  if (previous != nullptr) {
    previous->next = nullptr;
  }
  last_ = previous;
  linked_ = true;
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
// run before when it starts a run (at the front when there is none). The
// greatest key of its run then keeps it as the run's last node.
template <typename T>
template <typename Element>
std::int16_t OrderedList<T>::insertByKey(Element&& element, const OrderKey& key) {
  Position at = index_.end();
  const bool last = index_.empty() || index_.back().key < key;
  if (!last) {
    at = index_.firstWhere([&key](const Entry& entry) { return !(entry.key < key); });
    if (index_[at].key == key) {
      return 1;
    }
  }
  if (!linked_) {
    Entry entry{key, newNode(std::forward<Element>(element), nullptr), {}};
    entry.insertNumber = nextInsertNumber_++;
    index_.insert(at, entry);
    return 0;
  }
  const Position runEnd = last ? index_.end() : afterRank(key);
  Entry* greatest = index_.atBegin(runEnd) ? nullptr : &index_[index_.before(runEnd)];
  Node* previous = greatest == nullptr ? nullptr : greatest->runLast;
  // The node before is far from the index in memory: it is asked for first
  // and read after the index has moved its entries.
  __builtin_prefetch(previous);
  Node* node = newNode(std::forward<Element>(element), nullptr);
  if (greatest != nullptr && sameRank(greatest->key, key) && key < greatest->key) {
    greatest->runLast = node;
  }
  index_.insert(at, Entry{key, node, {node}});
  linkAfter(previous, node);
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
  index_.insert(end, Entry{{}, node, nullptr});
  return 0;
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
// becomes the run's last (the run's elements are adjacent in the list); when
// it held its run's last node, the next greatest key of the run takes it.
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
  const OrderKey key = keyOf(node->value);
  const Position at = index_.firstWhere([&key](const Entry& entry) { return !(entry.key < key); });
  const Position runEnd = afterRank(key);
  Entry& greatest = index_[index_.before(runEnd)];
  if (greatest.node == node) {
    if (!index_.atBegin(at)) {
      Entry& below = index_[index_.before(at)];
      if (sameRank(below.key, key)) {
        below.runLast = greatest.runLast == node ? previous : greatest.runLast;
      }
    }
  } else if (greatest.runLast == node) {
    greatest.runLast = previous;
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
  relink();
  while (first_ != nullptr) {
    Node* doomed = first_;
    first_ = first_->next;
    doomed->~Node();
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
  order_ = nullptr;
  family_ = 0;
  ordered_ = true;
  keyed_ = false;
  indexed_ = false;
}

template <typename T>
void OrderedList<T>::dropIndex() {
  index_.clear();
  ordered_ = false;
  indexed_ = false;
}

#endif  // TABULON_MODEL_ORDEREDLIST_H

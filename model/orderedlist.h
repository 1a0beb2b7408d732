#ifndef TABULON_MODEL_ORDEREDLIST_H
#define TABULON_MODEL_ORDEREDLIST_H

#include <cstdint>
#include <new>
#include <utility>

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
// element's key), an element that does not compare negative against the last
// one is decided at the tail: only the last element and the tail's run of
// elements tied with it are compared, with the result the scan from the front
// would give. A list filled in its own order, as when a league file is loaded,
// so costs constant time per element. Any other list keeps the scan from the
// front until it is emptied.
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

  struct Block {
    Room rooms[kBlockRooms];
    Block* previous;
  };

  template <typename Element>
  Node* newNode(Element&& element, Node* next);
  void deleteNode(Node* node);

  void copyFrom(const OrderedList& source);
  void link(Node* node);
  void append(Node* node, Compare compare);
  // Both inserts: `Element` is `const T&` to copy, `T` to move.
  template <typename Element>
  std::int16_t place(Element&& element, Compare compare);
  template <typename Element>
  std::int16_t insertFromFront(Element&& element, Compare compare);
  template <typename Element>
  std::int16_t insertAtTail(Element&& element, Compare compare, std::int16_t againstLast);
  bool sameKey(const T& a, const T& b) const;
  Node* tiedRunStart();
  void forgetOrder();

  Node* first_ = nullptr;
  Node* last_ = nullptr;
  Node* cursor_ = nullptr;
  // First node of the tail's run of elements whose key equals the last one's;
  // null when it must be worked out again. Kept only while `ordered_`.
  Node* tiedRun_ = nullptr;
  // The comparison of the inserts and the family of the elements while the
  // list is known to be in that comparison's consistent order.
  Compare order_ = nullptr;
  std::int16_t family_ = 0;
  bool ordered_ = true;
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
  for (const Node* node = source.first_; node != nullptr; node = node->next) {
    Node* copy = newNode(node->value, nullptr);
    link(copy);
    if (node == source.tiedRun_) {
      tiedRun_ = copy;
    }
  }
  cursor_ = first_;
  order_ = source.order_;
  family_ = source.family_;
  ordered_ = source.ordered_;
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

// Appends a node whose element compared positive against the last element.
// Its key is then at least the last one's; it starts a new tied run unless the
// last element does not precede it. `compare` is the insert's comparison,
// which while the list is ordered is its order.
template <typename T>
void OrderedList<T>::append(Node* node, Compare compare) {
  if (last_ == nullptr || (ordered_ && compare(last_->value, node->value) < 0)) {
    tiedRun_ = node;
  }
  link(node);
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
    order_ = compare;
    family_ = orderFamily(element);
    ordered_ = family_ >= 0;
  } else if (ordered_ && (compare != order_ || orderFamily(element) != family_)) {
    ordered_ = false;
  }
  if (ordered_ && last_ != nullptr) {
    const std::int16_t againstLast = compare(element, last_->value);
    if (againstLast >= 0) {
      return insertAtTail(std::forward<Element>(element), compare, againstLast);
    }
  }
  return insertFromFront(std::forward<Element>(element), compare);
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
      Node* fresh = newNode(std::forward<Element>(element), node);
      if (previous == nullptr) {
        first_ = fresh;
      } else {
        previous->next = fresh;
      }
      return 0;
    }
  }
  append(newNode(std::forward<Element>(element), nullptr), compare);
  return 0;
}

// The element did not compare negative against the last one, so in a
// consistently ordered list it compares positive against every element before
// the tied run: the scan from the front would reach the run and decide there.
template <typename T>
template <typename Element>
std::int16_t OrderedList<T>::insertAtTail(Element&& element, Compare compare,
                                          std::int16_t againstLast) {
  for (Node* node = tiedRunStart(); node != last_; node = node->next) {
    const std::int16_t order = compare(element, node->value);
    if (order == 0) {
      return 1;
    }
    if (order < 0) {
      return insertFromFront(std::forward<Element>(element), compare);
    }
  }
  if (againstLast == 0) {
    return 1;
  }
  append(newNode(std::forward<Element>(element), nullptr), compare);
  return 0;
}

template <typename T>
bool OrderedList<T>::sameKey(const T& a, const T& b) const {
  return order_(a, b) >= 0 && order_(b, a) >= 0;
}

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
  return tiedRun_;
}

template <typename T>
std::int16_t OrderedList<T>::find(T& record, Compare match) const {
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
  for (Node* node = first_; node != nullptr; node = node->next) {
    if (match(record, node->value) == 0) {
      if (ordered_ && (orderFamily(record) != family_ || !sameKey(record, node->value))) {
        ordered_ = false;
      }
      node->value = record;
      return 0;
    }
  }
  return 1;
}

template <typename T>
std::int16_t OrderedList<T>::remove(const T& key, Compare match) {
  Node* previous = nullptr;
  for (Node* node = first_; node != nullptr; previous = node, node = node->next) {
    if (match(key, node->value) == 0) {
      if (previous == nullptr) {
        first_ = node->next;
      } else {
        previous->next = node->next;
      }
      if (cursor_ == node) {
        cursor_ = node->next;
      }
      // A run that loses its only element must be worked out again.
      if (tiedRun_ == node) {
        tiedRun_ = node->next;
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
  cursor_ = first_;
}

template <typename T>
std::int16_t OrderedList<T>::next(T& record) {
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

template <typename T>
void OrderedList<T>::forgetOrder() {
  order_ = nullptr;
  family_ = 0;
  ordered_ = true;
}

#endif  // TABULON_MODEL_ORDEREDLIST_H

#ifndef TABULON_MODEL_LISTCHANGE_H
#define TABULON_MODEL_LISTCHANGE_H

#include <cstddef>
#include <utility>
#include <vector>

#include "model/orderedlist.h"

// One change of an ordered list by place: some elements taken out (their places in the list before
// it), then some put in (their places in the list after it). It holds the elements of the side
// that is not in the list: after `makeAgain` the ones taken out, after `takeBack` the ones put in.
// It only fits the list as the change left it (takeBack) or found it (makeAgain), which the undo
// history's order of steps ensures.
template <typename T>
struct ListChange {
  using Compare = typename OrderedList<T>::Compare;

  std::vector<std::size_t> outAt;
  std::vector<T> out;
  std::vector<std::size_t> inAt;
  std::vector<T> in;
  Compare compare = nullptr;

  void takeBack(OrderedList<T>& list) {
    in = list.takeOut(inAt);
    list.putIn(outAt, std::move(out), compare);
    out.clear();
  }
  void makeAgain(OrderedList<T>& list) {
    out = list.takeOut(outAt);
    list.putIn(inAt, std::move(in), compare);
    in.clear();
  }
};

#endif  // TABULON_MODEL_LISTCHANGE_H

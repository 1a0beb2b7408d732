#pragma once

#include <string>
#include <string_view>

// One link of the item list a cluster is built from, written in the classic style
//   new TSItem("AM", new TSItem("PM", nullptr))
// Each item owns the rest of the chain after it; the cluster that receives the chain destroys it.
struct TSItem {
  TSItem(std::string_view aValue, TSItem* aNext) : value(aValue), next(aNext) {}
  ~TSItem() { delete next; }
  TSItem(const TSItem&) = delete;
  TSItem& operator=(const TSItem&) = delete;

  std::string value;
  TSItem* next;
};

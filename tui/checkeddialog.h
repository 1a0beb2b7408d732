#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "tui/dialog.h"

// What a dialog's check makes of the fields typed: accepted (no message), or refused with the
// line an error box shows and the offset, in the dialog's transfer record, of the field to mend.
// A check that asked the user a question of its own and was told No declines: refused, with no
// box of the dialog's.
struct TRefusal {
  std::string message;
  std::size_t field = 0;
  bool declined = false;

  bool refused() const { return declined || !message.empty(); }
};

// The refusal naming `field`, which must be a member of `record`: a text field, an array of
// bytes. (A reference to a packed number field would be bound to a temporary copy elsewhere, and
// its offset would mean nothing; those fields give their offsetof to TRefusal directly.)
template <class Record, class Field>
TRefusal refuse(std::string_view message, const Record& record, const Field& field) {
  static_assert(std::is_array_v<Field> && sizeof(std::remove_extent_t<Field>) == 1,
                "refuse names text fields; give other fields' offsetof to TRefusal");
  const auto* start = reinterpret_cast<const unsigned char*>(&record);
  const auto* at = reinterpret_cast<const unsigned char*>(&field);
  return TRefusal{std::string(message), static_cast<std::size_t>(at - start)};
}

// The refusal after the user declined a check's question, the focus going to `field`.
template <class Record, class Field>
TRefusal decline(const Record& record, const Field& field) {
  TRefusal refusal = refuse("", record, field);
  refusal.declined = true;
  return refusal;
}

// A dialog whose action command ends it only when a check accepts what was typed. When the
// checked command would end the modal dialog, the dialog's fields are first copied into the
// record and the check runs. Accepted, the dialog ends as usual. Refused, an error box (mfError,
// OK) shows the refusal's message centred over the dialog (no box when declined), and the dialog
// stays open with everything typed, the focus on the control whose data lies at the refusal's
// offset in the record. Other commands (Cancel, Clear, Esc) are never checked. Without a check it
// is a plain dialog.
class TCheckedDialog : public TDialog {
 public:
  using Check = std::function<TRefusal()>;

  TCheckedDialog(const TRect& bounds, std::string_view aTitle);

  // `record` (the dialog's transfer record, which the check reads) must outlive every run.
  void setCheck(ushort command, void* record, Check check);
  bool valid(ushort command) override;

 private:
  void focusField(std::size_t offset);

  ushort checkedCommand_ = 0;
  void* record_ = nullptr;
  Check check_;
};

// Key-code fields and the key-code grid editor ("The Grid Control"): text settings are runs of
// key bytes that the user builds by clicking cells of a name table, never by typing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/form.h"
#include "model/keycodes.h"

namespace veltrix {
class Prompter;
}

namespace veltrix::editor {

// What a key-code field holds, which decides the grid editor's options.
enum class KeyFieldKind {
  Keys,        // prefix, suffix, code identifiers, format strings: modifiers and scan codes allowed
  Plain,       // PIN and device name: one byte per key, no modifiers
  MacAddress,  // twelve hexadecimal digits
};

// Text of a field's bytes (up to the first zero) in the form of the current interface.
std::string keyCodeText(const std::vector<uint8_t>& bytes, bool keyboard);
// Loads a key-code control: its bytes (cut at the first zero and at the capacity) and text.
void setKeyCode(Control& c, const std::vector<uint8_t>& bytes, bool keyboard);
// The bytes of a block run, up to the first zero.
std::vector<uint8_t> runBytes(const uint8_t* at, std::size_t length);

class GridEditor : public Dialog {
 public:
  using AcceptFn = std::function<void(const std::vector<uint8_t>&)>;

  // Opens on a field of `capacity` bytes holding `bytes`. `keyboard`: the current interface is a
  // keyboard interface (key names, modifiers, scan codes); otherwise ASCII. `onAccept` receives
  // the result on OK.
  GridEditor(KeyFieldKind kind, int capacity, std::vector<uint8_t> bytes, bool keyboard,
             Prompter& prompter, AcceptFn onAccept);

  // The grid: 16 columns; the cell in row r, column c stands for code 16r + c.
  static constexpr int kColumns = 16;
  int rows() const;
  // Name shown in a cell; empty for a code without a name (clicking it does nothing).
  std::string cellName(int row, int column) const;
  bool scanCodeMode() const { return control("scanCode").checked; }

  // The user clicked a cell: appends its key when the field has room.
  std::vector<std::string> clickCell(int row, int column);

  const std::vector<uint8_t>& result() const { return result_; }
  bool accept() override;

  int gridRows() const override { return rows(); }
  int gridColumns() const override { return kColumns; }
  std::string gridCell(int row, int column) const override { return cellName(row, column); }
  std::vector<std::string> clickGridCell(int row, int column) override {
    return clickCell(row, column);
  }

 protected:
  void onToggled(Control& c) override;
  ClickResult onClicked(Control& c) override;

 private:
  void refresh();
  uint8_t modifierBits() const;

  KeyFieldKind kind_;
  int capacity_;
  bool keyboard_;
  bool groups_;  // "Key Type" and "Key Status" shown
  Prompter& prompter_;
  AcceptFn onAccept_;
  std::vector<uint8_t> result_;
};

}  // namespace veltrix::editor

#pragma once
// Columns of programmable keys and one-touch numbers: key words in the
// "TT/t/..." texts of the key field, numbers held in the DialPool of the
// item's unit, the key validity rules and the count of free pool entries a
// page's store will need.
#include <cstdint>

#include "screens/programming_screen.h"

namespace velx {

// A key word (FormatKey / ParseKey); a type-2 key's number lies in the DialPool
// of the unit its item belongs to.
extern const ColumnCodec KeyWord;
// A key word that only holds a number (mailbox ID, station speed dial): the
// number as text, stored in a new DialPool entry on every store.
extern const ColumnCodec DialNumber;

// Word `word` of the item of a block that holds key words.
constexpr ImageField KeyWordAt(uint8_t block, int16_t item, int word) {
  return {block, item, static_cast<uint8_t>(word)};
}
// A field of a form that shows a key word (or, with DialNumber, the number a key word holds).
inline FormField KeyField(int field, FieldType kind, ImageField at, ColumnCodec codec = KeyWord) {
  return {field, 0, {"key", kind, at, codec}};
}

// The key field's text as the key validity table has it: the type 0-10 and
// the parameters the type needs.
int ValidKey(const char* text);
// A one-touch number holds its "S" (or "s") characters in pairs.
int EvenSCount(const char* number);

// The type of a key text (its first number), -1 outside 0-10.
int KeyTypeOf(const char* text);
// The extension number or CO line of a key text, as a decimal number.
long KeyParameter(const char* text);

// The DialPool entries of both units as the stores of a page take and free
// them, field by field in store order.
class PoolBudget {
 public:
  PoolBudget();
  // The store of one field: the entry the word holds comes free, then a new
  // number takes one. 0 when the number would find none left.
  int Store(uint16_t word, int unit, bool takesNumber);

 private:
  int free_[2];
};

// The number a type-2 key text carries, from its sixth character.
const char* KeyNumber(const char* text);

}  // namespace velx

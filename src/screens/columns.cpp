#include "screens/columns.h"

#include <cstdio>

#include "model/codecs.h"
#include "model/system_data.h"
#include "model/value_formats.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

constexpr int NameWords = 5;

void FormatChoiceBits(const Column& column, int entity, char* text) {
  std::snprintf(text, ColumnTextBytes, "%u", GetBits(ColumnWord(column, entity), column.at.mask, column.at.shift));
}

void ParseChoiceBits(const Column& column, int entity, const char* text) {
  long v = DecimalValue(text);
  if (v < 0) v = 0;
  SetBits(ColumnWord(column, entity), column.at.mask, column.at.shift, static_cast<unsigned>(v));
}

void FormatEntityMaskBit(const Column& column, int entity, char* text) {
  std::snprintf(text, ColumnTextBytes, "%d", MaskBit(ItemWords(SystemData, column.at.block, column.at.item), entity));
}

void ParseEntityMaskBit(const Column& column, int entity, const char* text) {
  SetMaskBit(ItemWords(SystemData, column.at.block, column.at.item), entity, DecimalValue(text) == 1);
}

int GroupCount(const Column& column) {
  int index = FindBlock(column.at.block);
  return index < 0 ? 0 : ItemsOf(BlockTable[index]);
}

void FormatGroupMembership(const Column& column, int entity, char* text) {
  for (int g = 0; g < GroupCount(column); ++g) {
    if (MaskBit(ItemWords(SystemData, column.at.block, g), entity)) {
      std::snprintf(text, ColumnTextBytes, "%d", g + 1);
      return;
    }
  }
  std::snprintf(text, ColumnTextBytes, " ");
}

void ParseGroupMembership(const Column& column, int entity, const char* text) {
  long chosen = DecimalValue(text);
  for (int g = 0; g < GroupCount(column); ++g)
    SetMaskBit(ItemWords(SystemData, column.at.block, g), entity, g + 1 == chosen);
}

void FormatDestinationColumn(const Column& column, int entity, char* text) {
  FormatDestination(text, ColumnWord(column, entity));
}

void ParseDestinationColumn(const Column& column, int entity, const char* text) {
  ParseDestination(text, ColumnWord(column, entity));
}

std::span<uint16_t> NameWordsOf(const Column& column, int entity) {
  std::span<uint16_t> item = ItemWords(SystemData, column.at.block, ColumnItem(column, entity));
  if (item.size() < column.at.word + static_cast<size_t>(NameWords)) return {};
  return item.subspan(column.at.word, NameWords);
}

void FormatName(const Column& column, int entity, char* text) { FormatCharString(text, NameWordsOf(column, entity)); }

void ParseName(const Column& column, int entity, const char* text) { ParseCharString(text, NameWordsOf(column, entity)); }

}  // namespace

int ColumnItem(const Column& column, int entity) {
  switch (column.at.item) {
    case EntityItem: return entity;
    case MainPortItem: return 2 * entity;
    case ExtraPortItem: return 2 * entity + 1;
    default: return column.at.item;
  }
}

uint16_t& ColumnWord(const Column& column, int entity) {
  return ImageWord(SystemData, column.at.block, ColumnItem(column, entity), column.at.word);
}

int ColumnUnit(const Column& column, int entity) {
  int index = FindBlock(column.at.block);
  return index < 0 ? -1 : UnitOfItem(BlockTable[index], ColumnItem(column, entity));
}

const ColumnCodec ChoiceBits{FormatChoiceBits, ParseChoiceBits};
const ColumnCodec EntityMaskBit{FormatEntityMaskBit, ParseEntityMaskBit};
const ColumnCodec GroupMembership{FormatGroupMembership, ParseGroupMembership};
const ColumnCodec Destination{FormatDestinationColumn, ParseDestinationColumn};
const ColumnCodec Name{FormatName, ParseName};

int NotBlank(const char* text) { return IsBlank(text) ? 0 : 1; }

int ValidDestination(const char* text) { return IsValidDestination(text); }

}  // namespace velx

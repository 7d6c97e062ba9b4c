#include "screens/columns.h"

#include <cstdio>

#include "model/codecs.h"
#include "model/system_data.h"
#include "model/value_formats.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

int ItemOf(const Column& column, int entity) { return column.at.item == EntityItem ? entity : column.at.item; }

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

}  // namespace

uint16_t& ColumnWord(const Column& column, int entity) {
  return ImageWord(SystemData, column.at.block, ItemOf(column, entity), column.at.word);
}

const ColumnCodec ChoiceBits{FormatChoiceBits, ParseChoiceBits};
const ColumnCodec EntityMaskBit{FormatEntityMaskBit, ParseEntityMaskBit};
const ColumnCodec GroupMembership{FormatGroupMembership, ParseGroupMembership};
const ColumnCodec Destination{FormatDestinationColumn, ParseDestinationColumn};

int NotBlank(const char* text) { return IsBlank(text) ? 0 : 1; }

int ValidDestination(const char* text) { return IsValidDestination(text); }

}  // namespace velx

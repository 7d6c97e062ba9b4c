#pragma once
// Programming screens under test: the whole tool on a fixture image, opened
// through the menus as an operator does, with what row 24 showed during each
// timed message. Header only, so every screen's tests can use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/sim_wiring.h"
#include "link/session.h"
#include "model/codecs.h"
#include "model/system_data.h"
#include "model/value_formats.h"
#include "support/row24_log.h"
#include "support/tool.h"
#include "ui/video.h"

namespace velx::testing {

inline uint16_t& Word(unsigned block, int item, int word = 0) { return ImageWord(SystemData, block, item, word); }

// ExtensionBlock index 0-15 with its leading digits (dial alphabet).
inline void SetExtensionBlock(SystemDataImage& image, int index, const char* digits) {
  uint16_t& word = ImageWord(image, FlexibleNumberingBlockId, index, 0);
  ParseCountedDigits(digits, std::span<uint16_t>(&word, 1));
}

// The port's extension number; nullptr leaves the port without one.
inline void SetPortNumber(SystemDataImage& image, int port, const char* number) {
  uint16_t& word = ImageWord(image, ExtensionNumberBlockId, port, 0);
  word = 0xFFFF;
  if (number) ParseExtensionNumber(number, word, image);
}

inline void SetFloatingNumber(SystemDataImage& image, int position, const char* number) {
  ParseExtensionNumber(number, ImageWord(image, FloatingNumberBlockId, 0, position), image);
}

// The numbering plan of every fixture: ports 0-99 are 100-199, ports 100-127
// are 200-227, the pagers 301-304, DISA 305 and 306, the modem 307.
inline void SetNumberingPlan(SystemDataImage& image) {
  SetExtensionBlock(image, 0, "1");
  SetExtensionBlock(image, 1, "2");
  SetExtensionBlock(image, 2, "3");
  for (int port = 0; port < PortCount; ++port) {
    char number[8];
    std::snprintf(number, sizeof number, "%d", 100 + port);
    SetPortNumber(image, port, number);
  }
  for (int i = 0; i < FloatingCount; ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "%d", 301 + i);
    SetFloatingNumber(image, i, number);
  }
}

// A plain image: all words 0, the numbering plan, no destinations, every CO
// line in group 1, no PBX access codes, both units.
inline void BaseImage(SystemDataImage& image) {
  image = SystemDataImage{};
  image.UnitConfiguration = BothUnits;
  SetNumberingPlan(image);
  for (int line = 0; line < CoLineCount; ++line) {
    ImageWord(image, 0x43, line, 0) = NoPortCode;
    ImageWord(image, 0x44, line, 0) = NoPortCode;
  }
  ImageWord(image, 0x18, 0, 0) = 0xFFFF;
  ImageWord(image, 0x18, 0, 1) = 0x00FF;
  for (int group = 0; group < 8; ++group) {
    ImageWord(image, 0x19, group, 0) = NoPortCode;
    ImageWord(image, 0x19, group, 1) = NoPortCode;
    ImageWord(image, 0x1B, group, 0) = 0xFFFF;
    ImageWord(image, 0x1B, group, 1) = 0xFFFF;
  }
}

// The tool in BATCH mode on the base image as prepare changes it.
inline Tool::Setup OnImage(std::function<void(SystemDataImage&)> prepare = {}) {
  Tool::Setup setup;
  setup.beforeMenu = [prepare] {
    BaseImage(SystemData);
    if (prepare) prepare(SystemData);
    SystemDataLoaded = 1;
    ProgrammingMode = ProgrammingBatch;
  };
  return setup;
}

// From the Main Menu: BATCH programming, then each menu number with Enter.
inline void OpenBatch(Tool& t, std::initializer_list<const char*> numbers) {
  t.Type("1", Enter);
  for (const char* n : numbers) t.Type(n, Enter);
}

// INTERACTIVE on the built-in exchange: logged in before the Main Menu, the
// exchange holding the base image as prepare changes it, PC memory empty.
inline Tool::Setup OnExchange(std::function<void(SystemDataImage&)> prepare = {}, sim::Units units = sim::Units::Both) {
  Tool::Setup setup;
  setup.args = {"--com1=sim"};
  setup.sim.exchange.units = units;
  setup.beforeMenu = [prepare] {
    SystemData = SystemDataImage{};
    SystemDataLoaded = 0;
    ProgrammingMode = ProgrammingBatch;
    ASSERT_EQ(ConnectDirect(0, 9600, 0, 1, 8, 0, "1234"), LinkConnected);
    LinkType = 1;
    LinkPort = 0;
    SetLinkStatus(LinkType);
    // Only now: the base image has no system password to log in with.
    sim::Exchange& exchange = BuiltInSimulator()->exchange;
    BaseImage(exchange.Data());
    if (prepare) prepare(exchange.Data());
    exchange.Log().Clear();
  };
  return setup;
}

inline sim::Exchange& Exchange() { return BuiltInSimulator()->exchange; }

// From the Main Menu: INTERACTIVE programming, then each menu number with Enter.
inline void OpenInteractive(Tool& t, std::initializer_list<const char*> numbers) {
  t.Type("2", Enter);
  for (const char* n : numbers) t.Type(n, Enter);
}

// The BlockIds of the block reads (type 1) or writes (type 0) the PC sent, in
// order; the requests of one block in a row count once.
inline std::vector<int> BlocksSent(uint8_t type) {
  std::vector<int> blocks;
  for (const sim::TranscriptEntry& e : Exchange().Log().Entries()) {
    if (e.source != sim::Source::Pc || e.bytes.size() < 3 || e.bytes[1] != type) continue;
    if (blocks.empty() || blocks.back() != e.bytes[2]) blocks.push_back(e.bytes[2]);
  }
  return blocks;
}
constexpr uint8_t BlockWrite = 0;
constexpr uint8_t BlockRead = 1;

// The screens' tests name whole messages: Saw is exact here.
struct MessageLog : Row24Log {
  using Row24Log::Row24Log;
  bool Saw(const std::string& text) const { return Showed(text); }
};

// The field editor is on the field drawn at (column, row): it shows in reverse video.
inline bool Editing(const Tool& t, int column, int row) { return t.Attr(column, row) == 112; }

// The cursor stands at (column, row), counted from 1: a text field is edited there.
inline bool CursorAt(const Tool& t, int column, int row) {
  return t.Screen().cursorColumn == column - 1 && t.Screen().cursorRow == row - 1;
}

}  // namespace velx::testing

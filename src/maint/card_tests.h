#pragma once
// The eight card tests of the Test Menu: each asks the exchange to test a card
// of the selected system and lays "OK", "NG" and "--" marks over its table.

namespace velx {

constexpr int CardTestCount = 8;

// Test Menu item 1..8; returns when the operator leaves the test with F8.
void RunCardTest(int item);

// The slot of EXT card n (1..4) or CO card n (1..2) in CardConfiguration; -1
// when the selected system has no such card.
int FindExtCard(int n);
int FindCoCard(int n);

}  // namespace velx

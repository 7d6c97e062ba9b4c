// The wording of the help book. Headings stand at column 5, their explanation
// at column 8 and the values at column 12, as on the CO Line Setting page.
#include "ui/tables/help_book.h"

namespace velx {

namespace {

// Makes a heading row of a help page; with Line, its counterpart for ordinary rows, it supplies
// the wording held in the page arrays below. HelpBook joins those arrays to a topic number and a
// range of item numbers, and HelpTopicTitle gives the name of a topic from TopicTitles. Everything
// is constant data, so pages are changed by editing rows and table entries, not by running code. A
// heading stands at column 5 and its text opens with the item number, which must lie inside the
// range that HelpBook gives for the page.
constexpr HelpLine Head(int column, int row, const char* text) {
  // The int parameters let the pages pass plain literals, and the casts make the narrowing to a
  // byte explicit, as a brace initializer demands for a byte member. They also cut without a
  // message: a row of 256 would become 0. The positions used in the book stay far below that, with
  // rows 3 to 23 and columns 3 to 38.
  return {HelpHeading, static_cast<uint8_t>(column), static_cast<uint8_t>(row), text};
}
// Differs from Head just in the kind, HelpText. It does not wrap: a long sentence is broken by
// hand over several calls on successive rows, so a change of wording may mean breaking the
// sentence anew and moving the rows below it. The column shows the level: 8 for explanations, 10
// or 12 for lists and values, 14 for the text under a menu item or message. Columns such as 18,
// 21, 22 and 24 put a continued row under the words that follow a colon in the row above.
constexpr HelpLine Line(int column, int row, const char* text) {
  // Neither the row nor the length of the text is checked here. The pages keep to rows 3 to 23,
  // since row 24 is for prompts and messages and row 25 for the function keys, and the rows within
  // a page go strictly upward. Keep both rules when a row is added, or two texts would share a
  // place on the screen.
  return {HelpText, static_cast<uint8_t>(column), static_cast<uint8_t>(row), text};
}

// Topic 0: Initial screen.

constexpr HelpLine MainMenu1To3[] = {
    Head(5, 3, "1. System Data Programming (BATCH)"),
    Line(8, 5, "Edits the system data held in PC memory, without a connection to VELX."),
    Line(8, 6, "The data must be read in first: LOAD of Disk File Management, or"),
    Line(8, 7, "System Data Save (VELX->PC Memory) of VELX Management."),
    Line(8, 8, "Keep the edited data with SAVE of Disk File Management, or send it"),
    Line(8, 9, "to VELX with System Data Load (PC Memory->VELX)."),
    Head(5, 11, "2. System Data Programming (INTERACTIVE)"),
    Line(8, 13, "Edits the system data of the connected VELX directly."),
    Line(8, 14, "Every screen reads its data from VELX when it opens, and SAVE (F7)"),
    Line(8, 15, "sends the changed data back to VELX at once."),
    Line(8, 16, "Available only while VELX is connected (VELX Connect/Disconnect)."),
    Head(5, 18, "3. Disk File Management"),
    Line(8, 20, "Lists the system data files of a directory with comment and date,"),
    Line(8, 21, "loads, saves and deletes them, and writes the ASCII converted file,"),
    Line(8, 22, "a printable text of all programming screens."),
};

// Items 4 and 5 share this page, so its entry in HelpBook is {0, 4, 5}. The three connection
// states in row 19 are quoted again at the end of ConnectMenu; if their wording changes, both
// pages need the change. The blanks before the colons in rows 14 to 16 line up the explanations
// and are part of the text.
constexpr HelpLine MainMenu4To5[] = {
    Head(5, 3, "4. VELX Management"),
    Line(8, 5, "Copies the whole system data between VELX and PC memory:"),
    Line(12, 6, "System Data Save (VELX->PC Memory) : from VELX into PC memory"),
    Line(12, 7, "System Data Load (PC Memory->VELX) : from PC memory into VELX"),
    Line(8, 8, "and runs the hardware tests of the cards (Test)."),
    Line(8, 9, "Available only while VELX is connected."),
    Head(5, 11, "5. VELX Connect/Disconnect"),
    Line(8, 13, "Connects the PC with VELX, and disconnects it again:"),
    Line(12, 14, "RS-232C Connect : by a cable on a COM port of the PC"),
    Line(12, 15, "MODEM Connect   : through a modem and the telephone line"),
    Line(12, 16, "Disconnect      : ends the connection"),
    Line(8, 18, "The right end of row 1 shows the state of the connection:"),
    Line(12, 19, "Off-line, On-line (RS-232C) or On-line (MODEM)."),
};

// The lower half, from row 15 on, explains menus in general and has no item number of its own; it
// belongs to item 6 because the entry {0, 6, 6} covers the page as a whole. If Quit were moved or
// renumbered, the passage on choosing an item would move with it. The split between BATCH data,
// lost at the end, and INTERACTIVE data, kept by SAVE, must agree with MainMenu1To3.
constexpr HelpLine MainMenu6[] = {
    Head(5, 3, "6. Quit"),
    Line(8, 5, "Ends the program. A connection to VELX is ended first; a modem"),
    Line(8, 6, "line is hung up."),
    Line(8, 8, "System data in PC memory is lost when the program ends. Keep the"),
    Line(8, 9, "data edited in BATCH mode before quitting:"),
    Line(12, 10, "- in a file, with SAVE of Disk File Management, or"),
    Line(12, 11, "- in VELX, with System Data Load of VELX Management."),
    Line(8, 12, "Data edited in INTERACTIVE mode is in VELX as soon as it was saved"),
    Line(8, 13, "with SAVE (F7) on its screen."),
    Line(8, 15, "Choosing an item of a menu:"),
    Line(12, 16, "Type the number of the item and hit ENTER."),
    Line(12, 17, "A number that is not in the menu gives \"Input error\"."),
    Line(12, 18, "F8 (EXIT) goes back to the menu before."),
    Line(12, 19, "F4 (HELP) shows the help of the menu."),
};

// F7 takes two entries because its meaning depends on the screen: SAVE on data screens, CONNECT on
// connect screens. The list gives the common meanings; Disk File Management uses F1, F2 and F3 for
// LOAD, ASCII and DELETE, as told on DiskFileList. Row 13 goes on with the F7 SAVE text and
// reaches its place by leading blanks in the literal, so its column stays 10 like the rest of the
// list. The question in row 18 is quoted again on Additional26.
constexpr HelpLine MainMenu7[] = {
    Head(5, 3, "7. Function Keys"),
    Line(8, 5, "Row 25 shows the function keys that the screen offers:"),
    Line(10, 7, "F1 JACK, DSS : choose another jack or DSS console"),
    Line(10, 8, "F2 COPY      : copy the line under the cursor to a range of lines"),
    Line(10, 9, "F4 HELP      : show the help of the field under the cursor"),
    Line(10, 10, "F5 P-PAGE    : show the previous page (also PgUp)"),
    Line(10, 11, "F6 N-PAGE    : show the next page (also PgDn)"),
    Line(10, 12, "F7 SAVE      : store the data of the screen; in INTERACTIVE mode"),
    Line(10, 13, "               it is sent to VELX as well"),
    Line(10, 14, "F7 CONNECT   : connect with VELX (connect screens)"),
    Line(10, 15, "F8 EXIT      : leave the screen"),
    Line(8, 17, "Leaving a page or a screen whose changes were not saved asks"),
    Line(12, 18, "\"Screen will be change without SAVE new data. OK?(Y/N) =>\""),
    Line(8, 19, "Y leaves and the changes are lost; N goes back to editing."),
    Line(8, 21, "Alt+P adds a copy of the screen to the print file P4870.PRT."),
    Line(8, 22, "Alt+V shows the version of this program."),
};

// The three prompts quoted here are NumericPrompt, AlphanumericPrompt and SelectPrompt of
// field_types.h, copied as text, not referred to. A change of those constants does not reach this
// page, so the quotes must be changed by hand. The second prompt is broken over rows 9 and 10,
// which a search for the whole sentence will not find. The beep in row 15 goes with the rule there
// that a typed character must occur in the alphabet of the field. This page reaches row 23, the
// lowest row used in the book.
constexpr HelpLine MainMenu8[] = {
    Head(5, 3, "8. Data Input"),
    Line(8, 5, "Moving between the fields of a screen:"),
    Line(10, 6, "Tab, ENTER, Right : next field    Shift+Tab, Left : previous field"),
    Line(10, 7, "Up, Down          : the field above or below"),
    Line(8, 9, "Text fields (row 24: \"Enter numeric code\" or \"Enter alphanumeric"),
    Line(8, 10, "code\"): the typed characters replace those at the cursor."),
    Line(10, 11, "Backspace : delete the character before the cursor"),
    Line(10, 12, "Del       : delete the character at the cursor"),
    Line(10, 13, "Ins       : insert a blank at the cursor"),
    Line(10, 14, "Ctrl+Home : clear the whole field"),
    Line(10, 15, "A character that the field does not take gives a beep."),
    Line(8, 17, "Selection fields (row 24: \"Hit spacebar to select parameter\"):"),
    Line(10, 18, "Space : next choice          Backspace : previous choice"),
    Line(8, 19, "Fields with a number or a time (EXT[    ], Jack[  ], times, keys):"),
    Line(10, 20, "Space switches between Disable and the number, or changes the key"),
    Line(10, 21, "kind; ENTER moves from one part of the field to the next."),
    Line(8, 23, "Fields shown as dashes belong to a unit that is not installed."),
};

// From row 9 on, a message at column 10 is followed by its explanation at column 14 on the next
// row. Seven such pairs fill rows 9 to 22, so the list goes on over Messages2, Messages3 and
// Messages4. The limit of 4 digits given for "No PASSWORD" is repeated on ModemErrors and goes
// with the 4 to 7 digits on Rs232cConnect3, ModemPassword and Misc1To2; these places must agree.
constexpr HelpLine MainMenu9[] = {
    Head(5, 3, "9. Messages"),
    Line(8, 5, "Row 24 shows what the program is doing and what went wrong."),
    Line(8, 6, "An error message comes with a beep and stays for 3 seconds; keys"),
    Line(8, 7, "typed meanwhile are ignored. The error messages are:"),
    Line(10, 9, "Error"),
    Line(14, 10, "The operation failed."),
    Line(10, 11, "Input error"),
    Line(14, 12, "A value is missing or out of range; the cursor is on the field."),
    Line(10, 13, "No PASSWORD"),
    Line(14, 14, "The password is empty or has fewer than 4 digits."),
    Line(10, 15, "No Dial number"),
    Line(14, 16, "The dial number of the modem is missing."),
    Line(10, 17, "File not found"),
    Line(14, 18, "The directory holds no system data file."),
    Line(10, 19, "Internal memory error"),
    Line(14, 20, "There is not enough memory for the operation."),
    Line(10, 21, "Communication port initialize error"),
    Line(14, 22, "The COM port cannot be opened: check the port number and cable."),
};

// A continuation of item 9 and therefore without a Head row: in HelpBook its range is {0, 0, 0},
// and its place right after MainMenu9 is what ties it to that item. Eight messages stand here,
// seven with two rows and "Parameter error" with three, which gives 7 * 2 + 3 = 17 rows, 5 to 21.
// The refused line formats named at the end appear also on Rs232cConnect2 and Administration1To3.
constexpr HelpLine Messages2[] = {
    Line(8, 3, "Error messages (continued):"),
    Line(10, 5, "VELX Connect error"),
    Line(14, 6, "VELX does not answer the login: check the cable and settings."),
    Line(10, 7, "MODEM Initialize error"),
    Line(14, 8, "The modem does not accept its set-up or the MODEM Init. text."),
    Line(10, 9, "MODEM Connecting error"),
    Line(14, 10, "The modem got no connection: busy, no answer or no carrier."),
    Line(10, 11, "User Aborted connection"),
    Line(14, 12, "The connection was broken off with F8."),
    Line(10, 13, "Communication line disconnected"),
    Line(14, 14, "The connection was lost; the program returns to the Main Menu."),
    Line(10, 15, "Communication error"),
    Line(14, 16, "VELX did not answer in time; try the operation again."),
    Line(10, 17, "Illegal PASSWORD"),
    Line(14, 18, "VELX refused the password."),
    Line(10, 19, "Parameter error"),
    Line(14, 20, "VELX refused the request, or the line format is not allowed"),
    Line(14, 21, "(8bits with Space parity, or 8bits with Mark parity and 2bits)."),
};

// Row 13 starts at column 3 instead of 10 because of its length: its 78 characters run from column
// 3 to column 80, while from column 10 they would run to column 87. The other messages keep the
// usual pair of columns 10 and 14. Nine messages of two rows take rows 5 to 22, so a further one
// does not fit here without moving another to the next page.
constexpr HelpLine Messages3[] = {
    Line(8, 3, "Error messages (continued):"),
    Line(10, 5, "Data Base file error"),
    Line(14, 6, "The file is damaged or is not a system data file."),
    Line(10, 7, "Card not installed"),
    Line(14, 8, "The card to be tested is not installed."),
    Line(10, 9, "Save error"),
    Line(14, 10, "The file could not be written (disk full or write-protected)."),
    Line(10, 11, "Load error"),
    Line(14, 12, "The file could not be read, or it is an ASCII converted file."),
    Line(3, 13, "Please re-read with System Data by Disk File Management/VELX Management Screen"),
    Line(14, 14, "PC memory holds no system data: LOAD a file or save from VELX."),
    Line(10, 15, "Anoter Terminal Connected"),
    Line(14, 16, "Another terminal is already connected to VELX."),
    Line(10, 17, "Cannot Test"),
    Line(14, 18, "The test cannot be run on this card."),
    Line(10, 19, "No Support Drive"),
    Line(14, 20, "The directory does not exist."),
    Line(10, 21, "No Data Base error"),
    Line(14, 22, "PC memory holds no complete system data for the operation."),
};

// The last of the message pages holds the end of the error list and then, from row 10, the
// progress messages, which report work under way and not a failure. Rows 15 and 19 put two
// messages in one row, parted by a comma, because one explanation serves both. "Cannot use in
// BATCH" is quoted on ProgrammingSystem4 too, and "Save completed" on SystemTimeItems and
// Additional26.
constexpr HelpLine Messages4[] = {
    Line(8, 3, "Error messages (continued):"),
    Line(10, 5, "Cannot use in BATCH"),
    Line(14, 6, "System Time and Version need INTERACTIVE mode."),
    Line(10, 7, "Please connect with VELX by VELX Connect/Disconnect Screen"),
    Line(14, 8, "The item needs a connection with VELX: connect first."),
    Line(8, 10, "Progress messages:"),
    Line(10, 11, "Now saving system data"),
    Line(14, 12, "Data is copied from VELX into PC memory, or into a file."),
    Line(10, 13, "Now loading system data"),
    Line(14, 14, "Data is copied from PC memory into VELX, or read from a file."),
    Line(10, 15, "Abort system data saving, Abort system data loading"),
    Line(14, 16, "The copy was stopped; the data is not complete."),
    Line(10, 17, "Now converting system data"),
    Line(14, 18, "The ASCII converted file is being written."),
    Line(10, 19, "Connecting VELX, Disconnecting VELX"),
    Line(14, 20, "The connection is being made or ended."),
    Line(10, 21, "Save completed"),
    Line(14, 22, "The data of the screen was stored."),
};

// Topic 1: System Data Programming Main Menu.

constexpr HelpLine ProgrammingLine[] = {
    Head(5, 3, "1. Line"),
    Line(8, 5, "Opens the Line Menu:"),
    Line(10, 7, "1.CO Line Setting"),
    Line(14, 8, "Connection, CO line group, dial mode, DTMF time, pulse speed,"),
    Line(14, 9, "caller ID, CPC detection and DIL 1:1 destinations of the 24 CO"),
    Line(14, 10, "lines."),
    Line(10, 12, "2.CO Line Groups (TRG)"),
    Line(14, 13, "Intercept destinations, flash, pause and DSC times, and PBX"),
    Line(14, 14, "access codes of the eight CO line groups."),
    Line(8, 16, "Type the number of the item and hit ENTER; F8 (EXIT) goes back."),
    Line(8, 17, "In BATCH mode the screens edit the data in PC memory. In INTERACTIVE"),
    Line(8, 18, "mode they read their data from VELX when they open, and SAVE (F7)"),
    Line(8, 19, "sends it back."),
};

// Holds the first three of the six entries of the Station Menu; the other three are on
// ProgrammingStation2. The closing rows on main port and extra device port are needed to read the
// later station pages, and Station4To5 says the same again. As jacks are numbered 1 to 64 on
// Misc3To6, 8 jacks a page give 64 / 8 = 8 pages when both units are present.
constexpr HelpLine ProgrammingStation[] = {
    Head(5, 3, "2. Station"),
    Line(8, 5, "Opens the Station Menu:"),
    Line(10, 7, "1.Station Setting 1"),
    Line(14, 8, "Extension number, name, extra device port (XDP), extension"),
    Line(14, 9, "group (EXG) and doorphone ringing of each port."),
    Line(10, 11, "2.Station Setting 2"),
    Line(14, 12, "Class of service, DIL 1:N ringing and mailbox ID of each port."),
    Line(10, 14, "3.Station Setting 3"),
    Line(14, 15, "Outgoing CO line access of each port, by day and by night."),
    Line(8, 17, "Every page shows 8 jacks: row -1 is the main port of a jack, row -2"),
    Line(8, 18, "its extra device port. F5 and F6 change the page. Station Setting 2"),
    Line(8, 19, "and 3 show only the jacks of the installed units."),
};

// Has the range 0, 0 in HelpBook and no Head row, so it depends on standing right behind
// ProgrammingStation. The words on SAVE differ from those on ProgrammingLine on purpose of
// content: there SAVE sends the data back itself, here SAVE stores the page and the data goes to
// VELX when the screen is left. Keep the two wordings apart. The same delayed sending is described
// on Station2Items, FlexibleKeys1Items, FlexibleKeys2Items, DssItems and CallerIdItems.
constexpr HelpLine ProgrammingStation2[] = {
    Line(8, 3, "Station Menu (continued):"),
    Line(10, 5, "4.Flexible Keys 1"),
    Line(14, 6, "The 24 CO keys of the telephone on a jack."),
    Line(10, 8, "5.Flexible Keys 2"),
    Line(14, 9, "The 12 programmable keys and the key names of a jack, and the"),
    Line(14, 10, "station speed dial and P-DL numbers of its extra device port."),
    Line(10, 12, "6.DSS"),
    Line(14, 13, "The jack, the paired jack, the 32 DSS keys and the 16"),
    Line(14, 14, "programmable keys of each of the eight DSS consoles."),
    Line(8, 16, "These screens first ask for the jack (\"Enter jack no. = [  ]\") or"),
    Line(8, 17, "the console (\"Enter DSS no. = [ ]\"). F1 asks again; F5 and F6 show"),
    Line(8, 18, "the previous or next one. SAVE (F7) stores the page; in INTERACTIVE"),
    Line(8, 19, "mode the stored data is sent to VELX when the screen is left."),
};

// The eleven items of the System Menu need four pages, holding 3 + 3 + 3 + 2 items. This first
// page carries the heading and the item number 3; the following ones have the range 0, 0. The
// leading zeros in 01 to 09 keep the names in line with 10 and 11, while row 5 tells the user to
// type plain 1 to 11. When an item is added, the word "eleven" and the range in row 5 change too.
constexpr HelpLine ProgrammingSystem[] = {
    Head(5, 3, "3. System"),
    Line(8, 5, "Opens the System Menu of eleven items (type 1 to 11 and ENTER):"),
    Line(10, 7, "01.Day/Night"),
    Line(14, 8, "Manual or automatic change between day and night service, and"),
    Line(14, 9, "the day and night start times of each day of the week."),
    Line(10, 11, "02.Class of Service"),
    Line(14, 12, "Toll restriction levels and call permissions of the classes 1-8."),
    Line(10, 14, "03.Speed Dial"),
    Line(14, 15, "Names and numbers of the 100 system speed dial entries 00-99."),
    Line(8, 17, "The other items follow on the next pages (F6)."),
};

// The figures in these short descriptions come back on the pages of the screens themselves: nine
// messages on AbsentMessageItems, and 20 account codes and 20 carrier codes, LOC 01-20, on
// AccountCodeItems. The term "extension blocks" is introduced here in brackets and used without
// explanation on Station1To3 and MusicPaging4To5, so it should keep the same wording.
constexpr HelpLine ProgrammingSystem2[] = {
    Line(8, 3, "System Menu (continued):"),
    Line(10, 5, "04.Absent Message"),
    Line(14, 6, "The nine absent messages that stations leave for their callers."),
    Line(10, 8, "05.Flexible Numbering"),
    Line(14, 9, "The leading digits of the extension numbers (extension blocks)"),
    Line(14, 10, "and the access codes of the features."),
    Line(10, 12, "06.Account Code/Special Carrier"),
    Line(14, 13, "The 20 account codes and the 20 special carrier codes."),
};

// The description of item 09 follows the order of the nine headings on Misc1To2, Misc3To6 and
// Misc7To9, from the card types to the adjust time, with operators and manager taken together. A
// new or moved item there should be carried over here in the same place. The entry for 07 groups
// the fifteen timers by purpose instead of listing them, so a single new timer seldom needs a
// change in this text.
constexpr HelpLine ProgrammingSystem3[] = {
    Line(8, 3, "System Menu (continued):"),
    Line(10, 5, "07.Timer"),
    Line(14, 6, "Recall, ringing, call duration, dialing, redial and DISA times."),
    Line(10, 8, "08.Voice Mail"),
    Line(14, 9, "The status codes and the command codes that VELX sends to a"),
    Line(14, 10, "voice mail system."),
    Line(10, 12, "09.Miscellaneous"),
    Line(14, 13, "Expansion card types, system password, operators and manager,"),
    Line(14, 14, "local access order, call hunting, speed dial toll override,"),
    Line(14, 15, "CO auto-hold and the adjust time."),
};

// Ends the System Menu with the two items that are bound to INTERACTIVE mode. That condition is
// told in four places, here, on SystemTimeItems, on VersionItems and under "Cannot use in BATCH"
// on Messages4, because the reader may come to any of these topics first. The message stands alone
// at column 12 so that it can be compared with what row 24 shows.
constexpr HelpLine ProgrammingSystem4[] = {
    Line(8, 3, "System Menu (continued):"),
    Line(10, 5, "10.System Time"),
    Line(14, 6, "Reads the clock of VELX and sets it."),
    Line(10, 8, "11.Version"),
    Line(14, 9, "Shows the software versions of the master and slave units."),
    Line(8, 11, "System Time and Version work directly on the connected VELX: they"),
    Line(8, 12, "are available in INTERACTIVE mode only. In BATCH mode they give"),
    Line(12, 13, "\"Cannot use in BATCH\"."),
};

// Two menu items with short submenus share the page, hence the range 4, 5. The levels 2 to 6 named
// here are the levels that TrsDenyItems and TrsExceptionItems describe, while Cos1To4 allows
// levels 1 to 8; levels 1, 7 and 8 thus have no code lists. The start times A-D and the 8
// modifications must match ArsModeTimeItems, and the plans match ArsRoutingPlanItems.
constexpr HelpLine ProgrammingTollArs[] = {
    Head(5, 3, "4. Toll Restriction"),
    Line(8, 5, "Opens the Toll Restriction Menu:"),
    Line(10, 6, "1.TRS Deny"),
    Line(14, 7, "The codes that toll restriction levels 2 to 6 may not dial."),
    Line(10, 8, "2.TRS Exception"),
    Line(14, 9, "The codes that levels 2 to 6 may dial in spite of TRS Deny."),
    Head(5, 11, "5. ARS"),
    Line(8, 13, "Opens the ARS (Automatic Route Selection) Menu:"),
    Line(10, 14, "1.ARS Mode/Time/Modify Data"),
    Line(14, 15, "ARS on or off, the start times A-D and the 8 digit modifications."),
    Line(10, 16, "2.ARS Routing Plan"),
    Line(14, 17, "The CO line groups and modifications of the plans, by time."),
    Line(10, 18, "3.ARS Leading Digit"),
    Line(14, 19, "The leading digits of the dialed numbers that select each plan."),
};

// Gives the first two of the three Aux. Ports entries; the third, DISA, follows on
// ProgrammingAuxPorts2. The texts sum up topics 32 and 33, so the 4 external pagers and the two
// RS-232C ports counted here must agree with MusicPaging4To5 and Administration1To3. Items moved
// between those screens have to be moved in this summary as well.
constexpr HelpLine ProgrammingAuxPorts[] = {
    Head(5, 3, "6. Aux. Ports"),
    Line(8, 5, "Opens the Aux. Ports Menu:"),
    Line(10, 7, "1.Music & Paging"),
    Line(14, 8, "Music on hold and background music sources, the pager tone,"),
    Line(14, 9, "and the numbers and background music of the 4 external pagers."),
    Line(10, 11, "2.Administration & SMDR & MODEM"),
    Line(14, 12, "Number and type of the built-in modem, the line settings of the"),
    Line(14, 13, "two RS-232C ports, and the output and format of the call"),
    Line(14, 14, "records (SMDR)."),
};

// One menu entry fills the page, since DISA has the longest summary of the three. It goes through
// the settings in the order of items 1 to 7 on Disa1To4 and Disa5To7: numbers, security mode, tone
// detection, user codes with their class, recording times, and last the dialing and talking modes.
// With the range 0, 0 the page has to stay right behind ProgrammingAuxPorts.
constexpr HelpLine ProgrammingAuxPorts2[] = {
    Line(8, 3, "Aux. Ports Menu (continued):"),
    Line(10, 5, "3.DISA"),
    Line(14, 6, "Direct inward system access: the numbers of DISA 1 and 2, the"),
    Line(14, 7, "security mode and tone detection, four user codes with their"),
    Line(14, 8, "class of service, the recording times of the outgoing messages"),
    Line(14, 9, "and the dialing and talking modes."),
};

// Items 7 and 8 open screens directly and have no submenu, which is why both fit on a page. The
// row names give the size of the switch grid: 4 SYS + 8 COS + 8 TRG = 20 rows of 16, the 320
// switches named on Additional26. For Caller ID, 500 entries at 10 a page make the 50 pages told
// on CallerIdItems. Changing one of these numbers means changing its partner too.
constexpr HelpLine ProgrammingAdditionalCallerId[] = {
    Head(5, 3, "7. Additional Function"),
    Line(8, 5, "Opens the Additional Function screen: on/off switches of further"),
    Line(8, 6, "functions, 16 a row, for the whole system (SYS1-SYS4), for each"),
    Line(8, 7, "class of service (COS1-COS8) and for each CO line group"),
    Line(8, 8, "(TRG1-TRG8)."),
    Head(5, 10, "8. Caller ID"),
    Line(8, 12, "Opens the Caller ID screen: a table of 500 caller ID codes (the"),
    Line(8, 13, "numbers of calling parties) with the names shown for them, 10"),
    Line(8, 14, "entries a page."),
};

// Topic 37: Disk File Management.

constexpr HelpLine DiskDirectory[] = {
    Head(5, 3, "1. Directory"),
    Line(8, 5, "Enter the directory that holds the system data files, for example"),
    Line(12, 6, "./           the current directory"),
    Line(12, 7, "~/velx/      the directory velx in the home directory"),
    Line(8, 8, "Up to 30 characters; blanks are removed and a closing / is added."),
    Line(8, 10, "Then hit one of these keys:"),
    Line(10, 11, "ENTER    : list the files of the directory"),
    Line(10, 12, "F7 SAVE  : write the system data in PC memory into a new file"),
    Line(10, 13, "F2 ASCII : write the ASCII converted file of the data in PC memory"),
    Line(10, 14, "F8 EXIT  : back to the Main Menu"),
    Line(8, 16, "The list shows the system data files (.DBD) and the ASCII converted"),
    Line(8, 17, "files (.DBA) of the directory, 15 a page. A directory without such"),
    Line(8, 18, "files gives \"File not found\", a directory that does not exist"),
    Line(8, 19, "\"No Support Drive\"."),
};

// Describes the second state of the Disk File Management screen, after ENTER has listed the
// directory, so the function keys differ from those on DiskDirectory. Rows 7 and 19 stand at
// column 22 to continue the text after the colon: a label such as "Comment   : " has 12 characters
// and starts at column 10, and 10 + 12 = 22. If the labels are widened, these two columns have to
// move by the same amount.
constexpr HelpLine DiskFileList[] = {
    Line(8, 3, "The file list:"),
    Line(10, 5, "File Name : the name of the file"),
    Line(10, 6, "Comment   : the comment given when the file was saved;"),
    Line(22, 7, "\"ASCII CONVERTED FILE\" for an ASCII converted file"),
    Line(10, 8, "Date      : the date the file was written (month.day.year)"),
    Line(8, 10, "Row 24 shows \"Select the file , and hit FUNCTION key\":"),
    Line(10, 11, "Up, Down  : select a file (shown in reverse video)"),
    Line(10, 12, "F5, PgUp  : previous page of the list"),
    Line(10, 13, "F6, PgDn  : next page of the list"),
    Line(10, 14, "F1 LOAD   : read the selected file into PC memory"),
    Line(10, 15, "F2 ASCII  : write an ASCII converted file"),
    Line(10, 16, "F3 DELETE : delete the selected file"),
    Line(10, 17, "F7 SAVE   : write the data in PC memory into a new file"),
    Line(10, 18, "F8 EXIT   : back to the Main Menu; the directory is kept for the"),
    Line(22, 19, "next visit"),
};

// The key names stand as plain rows at column 8 and not as headings, because LOAD and DELETE have
// no item numbers; the page has the range 0, 0. Both keys ask before they destroy something, LOAD
// the data in memory and DELETE the file, and both questions take three answers: Y, N, and F8,
// which leaves the screen. The question about old system data is quoted with the same words on
// ManagementSave.
constexpr HelpLine DiskLoadDelete[] = {
    Line(8, 3, "F1 LOAD"),
    Line(10, 5, "Reads the selected system data file (.DBD) into PC memory."),
    Line(10, 6, "When PC memory already holds system data, the program asks"),
    Line(12, 7, "\"Old System Data will be cleared. OK?(Y/N) =>\""),
    Line(10, 8, "Y reads the file, N keeps the data, F8 leaves the screen."),
    Line(10, 9, "Afterwards the data can be edited in BATCH mode or sent to VELX"),
    Line(10, 10, "with System Data Load. An ASCII converted file cannot be read"),
    Line(10, 11, "back (\"Load error\")."),
    Line(8, 13, "F3 DELETE"),
    Line(10, 15, "Deletes the selected file after the question"),
    Line(12, 16, "\"Are you sure ?(Y/N) =>\""),
    Line(10, 17, "Y deletes it, N keeps it, F8 leaves the screen."),
};

// The condition in rows 16 and 17 applies to both keys and therefore stands at the end, after the
// second one. The limit of 8 characters is for the name alone: with .DBD added, the longest file
// name has 8 + 4 = 12 characters. Note the difference from LOAD and DELETE on the page before:
// here the text promises no question, and a file of the same name is overwritten.
constexpr HelpLine DiskSaveAscii[] = {
    Line(8, 3, "F7 SAVE"),
    Line(10, 5, "Writes the system data in PC memory into a file of the directory."),
    Line(10, 6, "Row 24 asks for the file name (up to 8 characters; .DBD is added)"),
    Line(10, 7, "and a comment of up to 30 characters, each ended with ENTER; F8"),
    Line(10, 8, "cancels. A file of the same name is overwritten."),
    Line(8, 10, "F2 ASCII"),
    Line(10, 12, "Writes all programming screens as text into a file (.DBA) that can"),
    Line(10, 13, "be printed. Row 24 asks for the file name and the page length (25"),
    Line(10, 14, "to 99 lines a page)."),
    Line(8, 16, "SAVE and ASCII need complete system data in PC memory, else"),
    Line(12, 17, "\"No Data Base error\"."),
};

// Topic 38: VELX Management Main Menu.

constexpr HelpLine ManagementSave[] = {
    Head(5, 3, "1. System Data Save (VELX->PC Memory)"),
    Line(8, 5, "Copies the whole system data of VELX into PC memory."),
    Line(8, 6, "When PC memory already holds system data, the program asks first"),
    Line(12, 7, "\"Old System Data will be cleared. OK?(Y/N) =>\""),
    Line(8, 8, "Y goes on, N returns to this menu, F8 returns to the Main Menu."),
    Line(8, 10, "Hit ENTER to start the copy; the bar shows its progress."),
    Line(8, 11, "F8 stops it (\"Abort system data saving\")."),
    Line(8, 12, "\"System data save completed\" ends it; F8 then returns to the menu."),
    Line(8, 14, "Only the units that answer (master, slave or both) are copied."),
    Line(8, 15, "Afterwards the data can be edited in BATCH mode, kept in a file"),
    Line(8, 16, "(SAVE of Disk File Management) and loaded into VELX again."),
};

// Item 2 is the reverse of ManagementSave, with a difference that matters to the user: that copy
// can be stopped with F8, this one cannot. Since it replaces the programming of VELX, the text
// asks for complete data and names "No Data Base error" as the answer otherwise. Item 3 shares the
// page, so the range is 2, 3. Its warning that leaving Test mode ends the connection should stay
// ahead of the list of tests.
constexpr HelpLine ManagementLoadTest[] = {
    Head(5, 3, "2. System Data Load (PC Memory->VELX)"),
    Line(8, 5, "Copies the whole system data in PC memory into VELX and replaces"),
    Line(8, 6, "its programming. Hit ENTER to start; the bar shows the progress."),
    Line(8, 7, "The copy cannot be stopped. \"System data loading completed\" ends"),
    Line(8, 8, "it; F8 then returns to the menu."),
    Line(8, 9, "PC memory must hold complete system data (System Data Save, or"),
    Line(8, 10, "LOAD of Disk File Management), else \"No Data Base error\"."),
    Head(5, 12, "3. Test"),
    Line(8, 14, "Runs hardware tests on the cards of VELX. Test mode stops the normal"),
    Line(8, 15, "service of VELX and disconnects all telephones; leaving it always"),
    Line(8, 16, "ends the connection, after which VELX resumes service."),
    Line(8, 17, "Choose the system to be tested (master or slave), then the test in"),
    Line(8, 18, "the Test Menu: DTMF G/R, EXT card, CO card, DISA card, DPH,RMT,CONF,"),
    Line(8, 19, "Caller ID, SIC and PT tests."),
};

// Topic 41: VELX Connect/Disconnect.

constexpr HelpLine ConnectMenu[] = {
    Head(5, 3, "1. VELX Connect/Disconnect"),
    Line(8, 5, "Connects the PC with VELX, or ends the connection:"),
    Line(10, 7, "1.RS-232C Connect"),
    Line(14, 8, "Through a cable between a COM port of the PC and the"),
    Line(14, 9, "maintenance port of VELX."),
    Line(10, 11, "2.MODEM Connect"),
    Line(14, 12, "Through a Hayes-compatible modem on a COM port and the telephone"),
    Line(14, 13, "line, or over a modem line that is already connected."),
    Line(10, 15, "3.Disconnect"),
    Line(14, 16, "Logs out of VELX and ends the connection (hit ENTER on its"),
    Line(14, 17, "screen). Without a connection it gives"),
    Line(14, 18, "\"Please connect with VELX by VELX Connect/Disconnect Screen\"."),
    Line(8, 20, "INTERACTIVE programming and VELX Management need a connection."),
    Line(8, 21, "Row 1 shows its state: Off-line, On-line (RS-232C), On-line (MODEM)."),
};

// Topic 42: RS-232C Connect.

constexpr HelpLine Rs232cConnect[] = {
    Head(5, 3, "1. RS-232C Connect"),
    Line(8, 5, "Sets the line to VELX and connects with F7 (CONNECT); F8 (EXIT)"),
    Line(8, 6, "leaves. The settings must match the maintenance port of VELX."),
    Line(8, 7, "Move with Tab, ENTER or the cursor keys; Space selects a value."),
    Line(8, 9, "COM Port No."),
    Line(12, 10, "The port of the PC that the cable is on."),
    Line(12, 11, "1 : COM1   2 : COM2"),
    Line(8, 13, "Baud Rate"),
    Line(12, 14, "The speed of the line in bits per second."),
    Line(12, 15, "150, 300, 600, 1200, 2400, 4800 or 9600"),
    Line(8, 17, "NL Code"),
    Line(12, 18, "The line end that the PC sends."),
    Line(12, 19, "CR+LF : carriage return and line feed   CR : carriage return"),
    Line(8, 21, "More settings on the next page (F6)."),
};

// The settings of the first start can be checked against the two refused formats above them:
// 8bits, Mark and 1bit is allowed, because Mark parity with 8bits is refused just together with
// 2bits. If the starting values or the refused formats are reworded, repeat that check, and carry
// the formats over to Messages2 and Administration1To3. The file E4870COM.DAT is named on
// ModemDialNumber as well, as the connect screens share it for their settings.
constexpr HelpLine Rs232cConnect2[] = {
    Line(8, 3, "Word Length"),
    Line(12, 4, "7bits or 8bits of data."),
    Line(8, 6, "Parity"),
    Line(12, 7, "None, Mark, Space, Even or Odd."),
    Line(8, 9, "Stop Bit"),
    Line(12, 10, "1bit or 2bits."),
    Line(8, 12, "These line formats are refused with \"Parameter error\":"),
    Line(12, 13, "8bits with Space parity, and 8bits with Mark parity and 2bits."),
    Line(8, 15, "At the first start the screen shows COM1, 9600, CR+LF, 8bits, Mark"),
    Line(8, 16, "and 1bit. After a successful connect the settings are kept in the"),
    Line(8, 17, "file E4870COM.DAT and shown again the next time. The password is"),
    Line(8, 18, "never kept."),
};

// The list of failures is limited to those that can come up on a cable; ModemErrors has the
// matching list for a modem, with its two further messages for set-up and dialing. A message
// renamed in one list needs the same name in the other and on the message pages of topic 0. The
// password rule, 4 to 7 digits with blanks ignored, is worded as on ModemPassword and Misc1To2.
constexpr HelpLine Rs232cConnect3[] = {
    Line(8, 3, "Password"),
    Line(12, 4, "The system password of VELX: 4 to 7 digits (blanks are ignored)."),
    Line(8, 6, "F7 (CONNECT) shows \"Connecting VELX\" and logs in. On success row"),
    Line(8, 7, "24 shows \"VELX Connection completed\" with the identification of"),
    Line(8, 8, "VELX (VELX ID), and F8 returns to the menu."),
    Line(8, 10, "When the connect fails, row 24 shows why:"),
    Line(10, 11, "No PASSWORD               : the password is empty or too short"),
    Line(10, 12, "Illegal PASSWORD          : VELX refused the password"),
    Line(10, 13, "VELX Connect error        : VELX did not answer"),
    Line(10, 14, "Anoter Terminal Connected : another terminal is connected"),
    Line(10, 15, "User Aborted connection   : F8 broke off the connection"),
    Line(10, 16, "Communication port initialize error"),
    Line(38, 17, ": the COM port cannot be opened"),
    Line(8, 19, "A new connect always ends the connection in use first."),
};

// Topic 43: MODEM Connect.

constexpr HelpLine ModemConnect[] = {
    Head(5, 3, "1. MODEM Connect"),
    Line(8, 5, "Connects with VELX through a Hayes-compatible modem on a COM port:"),
    Line(8, 6, "the modem is set up, dials the Dial Number, and once the modem of"),
    Line(8, 7, "VELX answers, the program logs in with the Password."),
    Line(8, 9, "F7 (CONNECT) connects, F8 (EXIT) leaves. Move with Tab, ENTER or"),
    Line(8, 10, "the cursor keys; Space selects a value."),
    Line(8, 12, "COM Port No."),
    Line(12, 13, "The port of the PC that the modem is on."),
    Line(12, 14, "1 : COM1   2 : COM2"),
    Line(8, 16, "The other fields are explained on the next pages (F6)."),
};

// The choice made here fixes the speed too, both on the telephone line and between PC and modem,
// so the modem topic explains no baud rate field, and it states a fixed format of 8 data bits, no
// parity and 1 stop bit. That is unlike the RS-232C topic, where these are settings. The blanks
// before 300 and 1200 bring the last digits of the speeds under each other. The last two rows lead
// to item 2 on Administration1To3.
constexpr HelpLine ModemInterface[] = {
    Line(8, 3, "Interface"),
    Line(12, 5, "The modulation used on the telephone line:"),
    Line(14, 6, "CCITT V.21(300BPS)     300 bits per second"),
    Line(14, 7, "CCITT V.22(1200BPS)   1200 bits per second"),
    Line(14, 8, "BELL 103(300BPS)       300 bits per second"),
    Line(14, 9, "BELL 212A(1200BPS)    1200 bits per second (first setting)"),
    Line(12, 11, "The PC talks to its modem at the same speed, with 8 data bits,"),
    Line(12, 12, "no parity and 1 stop bit."),
    Line(12, 13, "Choose the standard of the modem of VELX (MODEM TYPE on the"),
    Line(12, 14, "Administration & SMDR & MODEM screen: Bell or CCITT)."),
};

// Column 21 continues the text after the colon: "Auto   : " has 9 characters, and 12 + 9 = 21. The
// choice affects the neighbouring pages. With Manual the program only logs in, so Dial Mode and
// Dial Number have no part in it, and row 10 states the exception to ModemErrors, which says that
// Disconnect hangs up the modem.
constexpr HelpLine ModemOrgConType[] = {
    Line(8, 3, "ORG CON Type"),
    Line(12, 5, "Auto   : the modem is set up and dials the Dial Number (first"),
    Line(21, 6, "setting)."),
    Line(12, 7, "Manual : the modem is already connected with the modem of VELX"),
    Line(21, 8, "(for example dialed by hand); the program only logs in."),
    Line(12, 10, "With Manual, Disconnect logs out but does not hang up the modem."),
};

// Two short fields share the page. Dial Mode is tied to ORG CON Type Auto, as row 11 says, since
// Manual skips the dialing. It also meets the Dial Number field: with Pulse chosen, a T in the
// number goes over to tone dialing from that place on, as listed on ModemDialNumber. The choices
// CR+LF and CR are the same as for the RS-232C line on Rs232cConnect.
constexpr HelpLine ModemNlDial[] = {
    Line(8, 3, "NL Code"),
    Line(12, 5, "The line end that the PC sends."),
    Line(12, 6, "CR+LF : carriage return and line feed (first setting)"),
    Line(12, 7, "CR    : carriage return"),
    Line(8, 9, "Dial Mode"),
    Line(12, 11, "How the modem dials the Dial Number (ORG CON Type Auto)."),
    Line(12, 12, "Tone  : tone (DTMF) dialing (first setting)"),
    Line(12, 13, "Pulse : pulse dialing"),
};

// The order told here is what makes the field useful: ATZ, echo off and the choice of the standard
// come first, then this line, then the dialing. As ATZ resets the modem, settings sent before it
// would be lost. Keep rows 5, 6 and 11 to 13 in step with the order in which the commands are
// sent. A modem that does not answer OK leads to the message explained on Messages2 and
// ModemErrors.
constexpr HelpLine ModemInit[] = {
    Line(8, 3, "MODEM Init."),
    Line(12, 5, "Up to 30 characters: an extra command line sent to the modem after"),
    Line(12, 6, "the program's own set-up and before dialing, for settings that the"),
    Line(12, 7, "modem needs (for example AT&K0), as its manual gives them."),
    Line(12, 8, "The modem must answer it with OK, else \"MODEM Initialize error\"."),
    Line(12, 9, "Leave the field blank when no extra setting is needed."),
    Line(12, 11, "The program itself resets the modem (ATZ), switches the command"),
    Line(12, 12, "echo off and chooses the standard of the Interface (ATB0 for CCITT,"),
    Line(12, 13, "ATB1 for BELL) before it sends this line."),
};

// The characters listed are those of ModemDialAlphabet in field_types.h: the digits, * and #, the
// dash, T and P. That alphabet has T and P as capitals alone, so the examples must use capitals.
// The sample 0P0312345678 has 12 of the 30 characters allowed: 0 for the outside line, P for the
// wait, then the number. Row 12 covers the empty field, which is accepted and means going off-hook
// without dialing.
constexpr HelpLine ModemDialNumber[] = {
    Line(8, 3, "Dial Number"),
    Line(12, 5, "The telephone number of the modem of VELX, up to 30 characters:"),
    Line(14, 6, "0-9 * #  : digits"),
    Line(14, 7, "P        : pause in dialing"),
    Line(14, 8, "T        : tone dialing from here on"),
    Line(14, 9, "-        : separator for easier reading"),
    Line(12, 10, "For example 0P0312345678 dials 0, waits, then dials the number."),
    Line(12, 12, "When the field is blank the modem goes off-hook without dialing."),
    Line(12, 13, "The number is kept with the other settings in E4870COM.DAT."),
};

// Password and Connecting stand at the same level, column 8, because the second part describes
// what F7 does with the fields of all the pages before it. The steps are given in order: set-up,
// dialing, wait, login. The limit of 30 seconds is repeated on ModemErrors. Row 12 restricts F8 to
// the time before the dial, which is why the wait itself is given with a limit.
constexpr HelpLine ModemPassword[] = {
    Line(8, 3, "Password"),
    Line(12, 5, "The system password of VELX: 4 to 7 digits (blanks are ignored)."),
    Line(12, 6, "It is never kept in a file."),
    Line(8, 8, "Connecting"),
    Line(12, 10, "F7 (CONNECT) shows \"Connecting VELX\", sets up the modem, dials and"),
    Line(12, 11, "waits up to 30 seconds for the connection, then logs in."),
    Line(12, 12, "F8 before the dial breaks the connect off."),
    Line(12, 13, "On success row 24 shows \"VELX Connection completed\" with the"),
    Line(12, 14, "identification of VELX (VELX ID), and F8 returns to the menu."),
    Line(12, 16, "A new connect always ends the connection in use first."),
};

// Closes the modem topic with the failures roughly in the order in which a connect can meet them:
// password, port, set-up, dialing, login. Row 16 puts two messages together because one
// explanation answers both in turn. The last rows, on Disconnect, hold for a modem that the
// program dialed itself; for ORG CON Type Manual, ModemOrgConType says that the modem is not hung
// up.
constexpr HelpLine ModemErrors[] = {
    Line(8, 3, "When the connect fails, row 24 shows why:"),
    Line(10, 5, "No PASSWORD"),
    Line(14, 6, "The password is empty or has fewer than 4 digits."),
    Line(10, 7, "Communication port initialize error"),
    Line(14, 8, "The COM port cannot be opened."),
    Line(10, 9, "MODEM Initialize error"),
    Line(14, 10, "The modem does not answer the set-up or the MODEM Init. text."),
    Line(10, 11, "MODEM Connecting error"),
    Line(14, 12, "No connection within 30 seconds, or the line is busy, does not"),
    Line(14, 13, "answer or has no dial tone or carrier."),
    Line(10, 14, "User Aborted connection"),
    Line(14, 15, "F8 broke off the connect."),
    Line(10, 16, "Illegal PASSWORD, VELX Connect error"),
    Line(14, 17, "VELX refused the password, or did not answer the login."),
    Line(10, 18, "Anoter Terminal Connected"),
    Line(14, 19, "Another terminal is already connected to VELX."),
    Line(8, 21, "Disconnect logs out, switches the modem back to command mode and"),
    Line(8, 22, "hangs up."),
};

// Topic 3: CO Line Setting. The first page is worded as the original book has it.

constexpr HelpLine CoLine1To4[] = {
    Head(5, 3, "1. CON(CO Line Connection Assignment)"),
    Line(8, 5, "Assigns connecting states of CO lines."),
    Line(12, 6, "Y : Connect   N : Disconnect"),
    Head(5, 8, "2. TRG(CO Line Group Assignment)"),
    Line(8, 10, "Assigns individual CO lines to one CO line group."),
    Line(12, 11, "1 through 8 "),
    Head(5, 13, "3. DIAL(Dial Mode Selection)"),
    Line(8, 15, "Assigns the dial mode to each CO line."),
    Line(12, 16, "D : DTMF, P : Pulse Dial, C : Call Block"),
    Head(5, 18, "4. DTMF(DTMF Time)"),
    Line(8, 20, "Sets the DTMF time of CO lines."),
    Line(8, 21, "It is available when the dial mode is assigned DTMF."),
    Line(12, 22, "80 or 160"),
};

// Item 5 is the counterpart of item 4 on CoLine1To4: PPS counts when the dial mode is P, the DTMF
// time when it is D, so for a given line one of the two has no effect. Item 7 covers two settings,
// Mode and Out, under one number. Mode has seven choices, Disable and six lengths from 100ms to
// 600ms in steps of 100. These three items give the range 5, 7 in HelpBook.
constexpr HelpLine CoLine5To7[] = {
    Head(5, 3, "5. PPS(Pulse Dial Speed)"),
    Line(8, 5, "Sets the pulse dialing speed of CO lines."),
    Line(8, 6, "It is available when the dial mode is assigned Pulse Dial."),
    Line(12, 7, "10 : 10 pulses per second   20 : 20 pulses per second"),
    Head(5, 9, "6. CID(Caller ID)"),
    Line(8, 11, "Assigns whether the caller ID of incoming calls is received on each"),
    Line(8, 12, "CO line (the names are set on the Caller ID screen)."),
    Line(12, 13, "Y : Caller ID   N : No Caller ID"),
    Head(5, 15, "7. CPC Detection(Mode, Out)"),
    Line(8, 17, "Mode: sets how long the CPC (calling party control) signal of the"),
    Line(8, 18, "CO line must last to be taken as the end of the call."),
    Line(12, 19, "Disable, 100ms, 200ms, 300ms, 400ms, 500ms or 600ms"),
    Line(8, 20, "Out: assigns whether CPC detection also works on outgoing calls."),
    Line(12, 21, "Enable : detected   Disable : not detected"),
};

// Compare the destinations with TrgGroup1To3: a DIL 1:1 call may go to the modem, an intercepted
// call may not, so the two similar texts must not be made equal. Column 24 continues the text
// after the colon, as "EXT[    ] : " has 12 characters from column 12 on. The halves 1-12 and
// 13-24 belong to the master and the slave unit and are at the same time the two pages of the
// screen.
constexpr HelpLine CoLine8To9[] = {
    Head(5, 3, "8. DIL 1:1 EXT No Day(Direct In Line Destination by Day)"),
    Line(8, 5, "Assigns the destination that an incoming call of the CO line rings"),
    Line(8, 6, "directly while VELX is in day service."),
    Line(12, 7, "Disable   : no DIL 1:1 destination"),
    Line(12, 8, "EXT[    ] : the extension number of a station, or the number of an"),
    Line(24, 9, "external pager, DISA or the modem"),
    Head(5, 11, "9. DIL 1:1 EXT No Night(Direct In Line Destination by Night)"),
    Line(8, 13, "The same for the night service."),
    Line(8, 15, "Space switches between Disable and EXT[    ]; then type the number."),
    Line(8, 16, "Lines 1-12 can be set only with the master unit installed, lines"),
    Line(8, 17, "13-24 only with the slave unit."),
    Line(8, 19, "F2 COPY copies the settings of the line under the cursor to a range"),
    Line(8, 20, "of CO lines (\"Enter start range CO no. = [  ]\", \"Enter end range"),
    Line(8, 21, "CO no. = [  ]\"). F5 and F6 show lines 1-12 and 13-24."),
};

// Topic 4: CO Line Groups (TRG).

constexpr HelpLine TrgGroup1To3[] = {
    Head(5, 3, "1. Intercept EXT No(Intercept Destination)"),
    Line(8, 5, "Assigns where calls of the CO line group go when they are not"),
    Line(8, 6, "answered within the Intercept Time (Timer), by day and by night."),
    Line(12, 7, "Disable   : no intercept"),
    Line(12, 8, "EXT[    ] : the extension number of a station, or the number of an"),
    Line(24, 9, "external pager or DISA (not the modem)"),
    Head(5, 11, "2. Flash Time"),
    Line(8, 13, "Sets the length of the flash signal sent on the CO lines of the group."),
    Line(12, 14, "NO : no flash"),
    Line(12, 15, "80, 96, 112, 200, 300, 400 ... 1200 msec"),
    Head(5, 17, "3. Pause Time"),
    Line(8, 19, "Sets the length of a pause (P) in the numbers dialed on the CO lines"),
    Line(8, 20, "of the group."),
    Line(12, 21, "1.5, 2.5, 3.5 or 4.5 sec"),
};

// The codes take the characters of DigitStarAlphabet, digits and *, but no #. The notes on F2 COPY
// stand at the end of the topic because they hold for items 1 to 5 together, not just for the two
// on this page. The quoted questions are broken in the middle over rows 14 to 16, so a search for
// the full wording does not find them. Up to four codes for eight groups make at most 32 codes.
constexpr HelpLine TrgGroup4To5[] = {
    Head(5, 3, "4. DSC Time"),
    Line(8, 5, "Sets the DSC time of the CO lines of the group."),
    Line(12, 6, "1.5 or 4.0 sec"),
    Head(5, 8, "5. PBX Access"),
    Line(8, 10, "Assigns up to four codes (1 to 4) with which a PBX behind the CO"),
    Line(8, 11, "lines of the group is asked for an outside line."),
    Line(12, 12, "One or two characters of 0-9 and *; blank for no code."),
    Line(8, 14, "F2 COPY copies all settings of the group under the cursor to a range"),
    Line(8, 15, "of groups (\"Enter start range TRG no. = [  ]\", \"Enter end range"),
    Line(8, 16, "TRG no. = [  ]\")."),
};

// Topic 6: Station Setting 1.

constexpr HelpLine Station1To3[] = {
    Head(5, 3, "1. EXT(Extension Number)"),
    Line(8, 5, "Assigns the extension number of each port: the digits of an"),
    Line(8, 6, "extension block (Flexible Numbering, 1-EXT BLK to 16-EXT BLK)"),
    Line(8, 7, "followed by up to 2 digits; 2 to 4 digits in all."),
    Line(8, 8, "Two ports may not have the same number, nor two numbers of which one"),
    Line(8, 9, "begins with the other (as 123 and 1234), nor the number of a pager,"),
    Line(8, 10, "DISA or the modem."),
    Head(5, 12, "2. Name"),
    Line(8, 14, "Assigns the name of the extension: up to 10 letters, digits or signs."),
    Head(5, 16, "3. XDP(Extra Device Port)"),
    Line(8, 18, "Assigns whether the extra device port of the jack is used."),
    Line(12, 19, "Y : used   N : not used"),
    Line(8, 20, "It is set on the row of the main port (-1); the row of the extra"),
    Line(8, 21, "device port (-2) shows -."),
};

// F2 COPY leaves out the extension numbers for a reason given on Station1To3: two ports may not
// have the same number, so copying one to a range of jacks would break that rule at once. XDP is
// explained on the page before but copied with EXG and Doorphone, which is why row 13 names it.
// The rows on main port and extra device port repeat ProgrammingStation for readers who come
// straight to this topic.
constexpr HelpLine Station4To5[] = {
    Head(5, 3, "4. EXG(Extension Group)"),
    Line(8, 5, "Assigns each port to one extension group."),
    Line(12, 6, "1 through 8"),
    Head(5, 8, "5. Doorphone"),
    Line(8, 10, "Assigns whether doorphones 1 to 4 ring the port, by day and by night."),
    Line(12, 11, "Y : rings   N : does not ring"),
    Line(8, 13, "F2 COPY copies XDP, EXG and the doorphone settings of the jack under"),
    Line(8, 14, "the cursor to a range of jacks (\"Enter start range jack no. = [  ]\","),
    Line(8, 15, "\"Enter end range jack no. = [  ]\"); numbers and names are not copied."),
    Line(8, 17, "Every page shows 8 jacks; row -1 is the main port of a jack and row"),
    Line(8, 18, "-2 its extra device port. F5 and F6 change the page."),
};

// Topic 7: Station Setting 2.

constexpr HelpLine Station2Items[] = {
    Head(5, 3, "1. COS(Class of Service)"),
    Line(8, 5, "Assigns the class of service of each port (Class of Service screen)."),
    Line(12, 6, "1 through 8"),
    Head(5, 8, "2. DIL 1:N(Direct In Line Ringing)"),
    Line(8, 10, "Assigns how the port rings for incoming CO calls of DIL 1:N, for"),
    Line(8, 11, "positions 1 to 8, by day and by night."),
    Line(12, 12, "D : Disable       0 : Immediate ring      N : No ring"),
    Line(12, 13, "1, 3, 6 : Delayed ring, after 1, 3 or 6 rings"),
    Head(5, 15, "3. Mailbox ID"),
    Line(8, 17, "Assigns the mailbox number of the port in the voice mail system:"),
    Line(8, 18, "up to 16 characters of 0-9, *, # and P (pause); blank for none."),
    Line(8, 20, "F2 COPY copies COS, DIL 1:N and Mailbox ID to a range of jacks."),
    Line(8, 21, "SAVE (F7) stores the page; in INTERACTIVE mode the stored data is"),
    Line(8, 22, "sent to VELX when the screen is left."),
};

// Topic 8: Station Setting 3.

constexpr HelpLine Station3Items[] = {
    Head(5, 3, "1. CO line OG(Outgoing CO Line Access)"),
    Line(8, 5, "Assigns which CO lines each port may seize for outgoing calls, by"),
    Line(8, 6, "day (left block) and by night (right block)."),
    Line(8, 7, "The columns are CO lines 01 to 24, their numbers read downwards."),
    Line(12, 8, "Y : may seize the CO line   N : may not"),
    Line(8, 10, "Only the jacks of the installed units are shown."),
    Line(8, 11, "F2 COPY copies the settings of the jack under the cursor (both"),
    Line(8, 12, "ports) to a range of jacks."),
};

// Topic 9: Flexible Keys 1.

constexpr HelpLine FlexibleKeys1Items[] = {
    Head(5, 3, "1. CO01-CO24(CO Keys)"),
    Line(8, 5, "Assigns the function of each of the 24 CO keys of the telephone on"),
    Line(8, 6, "the jack. Space and Backspace change the kind of key:"),
    Line(10, 7, "S-CO[  ]:TONE[ ]   a single CO line 01-24, ring tone 1-8"),
    Line(10, 8, "G-CO[ ] :TONE[ ]   a CO line group 1-8, ring tone 1-8"),
    Line(10, 9, "L-CO    :TONE[ ]   a CO line by the local access order, ring tone 1-8"),
    Line(10, 10, "DSS     :EXT[    ] direct station selection of an extension"),
    Line(10, 11, "[                ] one-touch dialing of up to 16 characters"),
    Line(10, 12, "MSG WAIT           message waiting"),
    Line(10, 13, "FWD/DND            call forward / do not disturb"),
    Line(10, 14, "SAVE               saved number redial"),
    Line(10, 15, "ACCOUNT            account code entry"),
    Line(10, 16, "CONF               conference"),
    Line(10, 17, "VTR     :EXT[    ] VTR key of an extension"),
    Line(8, 18, "One-touch characters: 0-9 * #, P pause, F flash, - separator and S"),
    Line(8, 19, "(always in pairs). Two S-CO keys may not name the same CO line, nor"),
    Line(8, 20, "two DSS keys the same extension."),
    Line(8, 21, "F2 COPY copies the keys to a range of jacks. SAVE (F7) stores them;"),
    Line(8, 22, "in INTERACTIVE mode they are sent to VELX when the screen is left."),
};

// Topic 10: Flexible Keys 2.

constexpr HelpLine FlexibleKeys2Items[] = {
    Head(5, 3, "1. PF01-PF12, Name(Programmable Keys)"),
    Line(8, 5, "Assigns the functions of the 12 programmable keys of the main port:"),
    Line(10, 6, "[                ] one-touch dialing    FWD/DND    SAVE    ACCOUNT"),
    Line(10, 7, "CONF               VTR     :EXT[    ] (with an extension number)"),
    Line(8, 8, "Name(F1 )-Name(F10): the names of the keys F1 to F10, up to 10"),
    Line(8, 9, "letters, digits or signs each."),
    Head(5, 11, "2. SPD0-SPD9, P-DL(Station Speed Dial)"),
    Line(8, 13, "Assigns the 10 station speed dial numbers of the jack (SPD0-SPD9),"),
    Line(8, 14, "and the pickup dial number (P-DL) that is dialed when the handset"),
    Line(8, 15, "is lifted and nothing is dialed within the Pickup Dial Waiting Time."),
    Line(8, 16, "Up to 16 characters: 0-9 * #, P pause, F flash, - separator and S"),
    Line(8, 17, "(always in pairs); blank for none."),
    Line(8, 19, "F2 COPY copies all keys, names and numbers to a range of jacks."),
    Line(8, 20, "SAVE (F7) stores them; in INTERACTIVE mode they are sent to VELX"),
    Line(8, 21, "when the screen is left."),
};

// Topic 11: DSS.

constexpr HelpLine DssItems[] = {
    Head(5, 3, "1. DSS(DSS Console)"),
    Line(8, 5, "DSS  Jack No.: the jack of the DSS console; Pair Jack No.: the jack"),
    Line(8, 6, "of the telephone that works with it. Both Disable, or both set:"),
    Line(12, 7, "DSS jack 2-64 and pair jack 1-64, different, on the console's unit"),
    Line(12, 8, "(consoles 1-4: jacks 1-32, consoles 5-8: jacks 33-64), not the"),
    Line(12, 9, "Manager's jack and not the DSS jack of another console."),
    Line(8, 11, "DSS01-DSS32 are the DSS keys, PF01-PF16 the programmable keys:"),
    Line(10, 12, "DSS     :EXT[    ] an extension (each at most once a console)"),
    Line(10, 13, "[                ] one-touch dialing of up to 16 characters"),
    Line(10, 14, "MSG WAIT, FWD/DND, SAVE, ACCOUNT, CONF, VTR     :EXT[    ]"),
    Line(8, 15, "(the PF keys take no DSS and no MSG WAIT)."),
    Line(8, 17, "\"Enter DSS no. = [ ]\" chooses the console; F1 chooses another one."),
    Line(8, 18, "F2 COPY copies the keys (not the jacks) to a range of consoles."),
    Line(8, 19, "SAVE (F7) stores the page; in INTERACTIVE mode the stored data is"),
    Line(8, 20, "sent to VELX when the screen is left."),
};

// Topic 13: Day/Night.

constexpr HelpLine DayNightItems[] = {
    Head(5, 3, "1. Mode"),
    Line(8, 5, "Assigns how VELX changes between day and night service."),
    Line(12, 6, "Manual : by the operator   Auto : at the times below"),
    Head(5, 8, "2. Day, Night(Start Times)"),
    Line(8, 10, "Sets for each day of the week (SUN to SAT) the time at which day"),
    Line(8, 11, "service and night service start."),
    Line(12, 12, "Disable     : no change on that day"),
    Line(12, 13, "HH:MM AM/PM : hour 1-12, minutes 00-59"),
    Line(8, 14, "Space switches between Disable and the time; ENTER moves from the"),
    Line(8, 15, "hour to the minutes and to AM/PM, where Space swaps AM and PM."),
};

// Topic 14: Class of Service.

constexpr HelpLine Cos1To4[] = {
    Head(5, 3, "1. TRS-Level(Toll Restriction Level)"),
    Line(8, 5, "Assigns the toll restriction level of the class by day and by night."),
    Line(12, 6, "1 through 8 (the codes of levels 2-6 are on TRS Deny/TRS Exception)"),
    Head(5, 8, "2. Durat Limit(Call Duration Limit)"),
    Line(8, 10, "Assigns whether CO calls of the class are limited to the CO Call"),
    Line(8, 11, "Duration Time (Timer)."),
    Line(12, 12, "Enable : limited   Disable : not limited"),
    Head(5, 14, "3. TRNSF to CO(Transfer to CO)"),
    Line(8, 16, "Assigns whether the class may transfer calls to CO lines."),
    Line(12, 17, "Enable : allowed   Disable : not allowed"),
    Head(5, 19, "4. Call FWD to CO(Call Forward to CO)"),
    Line(8, 21, "Assigns whether the class may forward calls to CO lines."),
    Line(12, 22, "Enable : allowed   Disable : not allowed"),
};

// Items 5 and 6 are the two sides of one feature: Busy OVRID lets the class break in, Busy OVRID
// Deny protects it from others, so Enable gives a right in the first and a shield in the second.
// The three choices of item 8 run on in two rows at column 8, without a value row of their own, to
// leave room for the F2 COPY note. That note takes row 23, so nothing more fits below it.
constexpr HelpLine Cos5To8[] = {
    Head(5, 3, "5. Busy OVRID(Busy Override)"),
    Line(8, 5, "Assigns whether the class may break in on busy stations."),
    Line(12, 6, "Enable : allowed   Disable : not allowed"),
    Head(5, 8, "6. Busy OVRID Deny(Busy Override Deny)"),
    Line(8, 10, "Assigns whether stations of the class are protected from override."),
    Line(12, 11, "Enable : protected   Disable : not protected"),
    Head(5, 13, "7. DND OVRID(DND Override)"),
    Line(8, 15, "Assigns whether the class may call through do-not-disturb."),
    Line(12, 16, "Enable : allowed   Disable : not allowed"),
    Head(5, 18, "8. Account Code"),
    Line(8, 20, "Option : an account code may be entered.  Verify-All : a valid code"),
    Line(8, 21, "is needed for all CO calls.  Verify-Toll : for toll calls."),
    Line(8, 23, "F2 COPY copies the class under the cursor to a range of classes."),
};

// Topic 15: Speed Dial.

constexpr HelpLine SpeedDialItems[] = {
    Head(5, 3, "1. Name"),
    Line(8, 5, "Assigns the name of the speed dial entry: up to 10 letters, digits"),
    Line(8, 6, "or signs."),
    Head(5, 8, "2. Number"),
    Line(8, 10, "Assigns the number of the speed dial entry (SPDN 00-99), up to 24"),
    Line(8, 11, "characters:"),
    Line(12, 12, "0-9 * #  : digits"),
    Line(12, 13, "P        : pause          F : flash"),
    Line(12, 14, "-        : separator      S : always in pairs"),
    Line(8, 15, "A blank ends the number: what follows a blank is not stored."),
    Line(8, 17, "Five pages of 20 entries; F5 and F6 change the page."),
};

// Topic 16: Absent Message.

constexpr HelpLine AbsentMessageItems[] = {
    Head(5, 3, "1. Message(Absent Message)"),
    Line(8, 5, "Assigns the texts of the nine absent messages (MSGN 1-9) that a"),
    Line(8, 6, "station can leave for its callers: up to 16 letters, digits or signs."),
    Line(8, 7, "A % is a place that the station user fills with a digit when he sets"),
    Line(8, 8, "the message (for example \"BACK AT %%:%%\"); at most 7 % a message."),
};

// Topic 17: Flexible Numbering.

constexpr HelpLine FlexibleNumberingItems[] = {
    Head(5, 3, "1. Dial(Flexible Numbering)"),
    Line(8, 5, "Assigns the digits dialed for each entry:"),
    Line(10, 6, "01-16 (1-EXT BLK to 16-EXT BLK): the first 1 or 2 digits (0-9) of"),
    Line(12, 7, "a block of extension numbers; an extension number is these digits"),
    Line(12, 8, "followed by up to 2 further digits."),
    Line(10, 9, "17-53: the access codes of the features, 1 to 3 characters of"),
    Line(12, 10, "0-9 * #; for example 17(Oper Call) calls the operator."),
    Line(10, 11, "Blank: the entry is not used."),
    Line(8, 13, "No two entries may be equal, and no entry may begin with the whole"),
    Line(8, 14, "of a shorter one (12 and 123 cannot both be used)."),
    Line(8, 15, "An extension block that is used by an extension number (Station"),
    Line(8, 16, "Setting 1) or by a pager, DISA or modem number cannot be cleared."),
};

// Topic 18: Account Code/Special Carrier.

constexpr HelpLine AccountCodeItems[] = {
    Head(5, 3, "1. Account Code"),
    Line(8, 5, "Assigns the 20 account codes (LOC 01-20): up to 10 digits each;"),
    Line(8, 6, "blank for none."),
    Head(5, 8, "2. Special Carrier"),
    Line(8, 10, "Assigns the access codes of 20 special carriers (LOC 01-20): up to"),
    Line(8, 11, "7 characters of 0-9, * and # each; blank for none."),
};

// Topic 19: Timer. The ranges are those that SAVE (F7) checks.

constexpr HelpLine Timer1To4[] = {
    Head(5, 3, "1. Hold Recall Time"),
    Line(8, 4, "Sets the time after which a held CO call recalls the station that"),
    Line(8, 5, "put it on hold."),
    Line(12, 6, "0 through 240 sec"),
    Head(5, 8, "2. Transfer Recall Time"),
    Line(8, 9, "Sets after how many rings a transferred CO call that is not answered"),
    Line(8, 10, "recalls the station that transferred it."),
    Line(12, 11, "3 through 48 rings"),
    Head(5, 13, "3. No Answer Time"),
    Line(8, 14, "Sets after how many rings an unanswered call is forwarded (call"),
    Line(8, 15, "forward on no answer)."),
    Line(12, 16, "1 through 12 rings"),
    Head(5, 18, "4. Intercept Time"),
    Line(8, 19, "Sets after how many rings an unanswered incoming CO call goes to the"),
    Line(8, 20, "intercept destination of its group (CO Line Groups)."),
    Line(12, 21, "3 through 48 rings"),
};

// Two of these timers work only together with a setting on another screen. Item 5 needs a P-DL
// number, explained on FlexibleKeys2Items, and item 6 affects just the stations whose class has
// Durat Limit enabled, item 2 on Cos1To4. The names used in these cross references are the names
// on the screens and should be changed together. Mind the units: seconds in item 5, minutes in
// items 6 and 7.
constexpr HelpLine Timer5To7[] = {
    Head(5, 3, "5. Pickup Dial Waiting Time"),
    Line(8, 5, "Sets how long VELX waits for a digit after the handset is lifted"),
    Line(8, 6, "before it dials the pickup dial number (P-DL, Flexible Keys 2)."),
    Line(12, 7, "1 through 5 sec"),
    Head(5, 9, "6. CO Call Duration Time"),
    Line(8, 11, "Sets the longest CO call of the stations whose class of service has"),
    Line(8, 12, "Durat Limit enabled."),
    Line(12, 13, "1 through 64 min"),
    Head(5, 15, "7. CO-CO Call Duration Time"),
    Line(8, 17, "Sets the longest call between two CO lines (for example a CO call"),
    Line(8, 18, "transferred or forwarded to another CO line)."),
    Line(12, 19, "1 through 64 min"),
};

// Rows 14 to 16 hold for the whole Timer screen, not just for items 8 and 9. The rule that a blank
// counts as 0 decides what an empty field does: 1st Digit Time starts at 5, so a blank is out of
// range and gives "Input error", while Hold Recall Time on Timer1To4 starts at 0 and takes a blank
// as 0 sec. A change to a lower limit therefore changes the meaning of an empty field.
constexpr HelpLine Timer8To9[] = {
    Head(5, 3, "8. 1st Digit Time"),
    Line(8, 5, "Sets how long VELX waits for the first digit after a station has"),
    Line(8, 6, "gone off-hook."),
    Line(12, 7, "5 through 120 sec"),
    Head(5, 9, "9. Inter Digit Time"),
    Line(8, 11, "Sets how long VELX waits for each further digit."),
    Line(12, 12, "5 through 30 sec"),
    Line(8, 14, "Type the value into the field; SAVE (F7) checks every timer and"),
    Line(8, 15, "shows \"Input error\" with the cursor on the first value out of range."),
    Line(8, 16, "A blank field counts as 0."),
};

// Items 11 and 12 are typed in steps, and the texts give both the real time and the number to
// type. For item 11 the typed value times 10 is the time: 3 stands for 30 sec and 120 for 1200
// sec. For item 12 it is times 100: 40 stands for 4000 msec. When a limit changes, both figures in
// the row have to be changed. Item 10 is a plain count and is typed as it is.
constexpr HelpLine Timer10To12[] = {
    Head(5, 3, "10. Automatic Redial Repeat Times"),
    Line(8, 5, "Sets how many times automatic redial tries a busy number again."),
    Line(12, 6, "1 through 30 attempts"),
    Head(5, 8, "11. Automatic Redial Interval Time"),
    Line(8, 10, "Sets the time between two attempts of automatic redial, in steps of"),
    Line(8, 11, "10 seconds: type the tens, the screen shows the last 0."),
    Line(12, 12, "30 through 1200 sec (type 3 through 120)"),
    Head(5, 14, "12. CO Dial Starting Time"),
    Line(8, 16, "Sets the delay after seizing a CO line before VELX starts dialing,"),
    Line(8, 17, "in steps of 100 msec: type the hundreds, the screen shows 00."),
    Line(12, 18, "0 through 4000 msec (type 0 through 40)"),
};

// These last three timers start at 0, so by the rule on Timer8To9 a blank field is within range
// for them. Their units differ, seconds, rings and minutes, and stand in the value row because the
// number alone does not show them. With item 15 the ranges in HelpBook cover the timers without a
// gap: 1-4, 5-7, 8-9, 10-12 and 13-15.
constexpr HelpLine Timer13To15[] = {
    Head(5, 3, "13. Call Duration Count Start Time"),
    Line(8, 5, "Sets how long after the end of dialing the counting of the call"),
    Line(8, 6, "duration (call records) starts."),
    Line(12, 7, "0 through 60 sec"),
    Head(5, 9, "14. DISA Delayed Answer Time"),
    Line(8, 11, "Sets after how many rings DISA answers an incoming call."),
    Line(12, 12, "0 through 6 rings"),
    Head(5, 14, "15. DISA Prolong Time"),
    Line(8, 16, "Sets the prolong time of DISA calls."),
    Line(12, 17, "0 through 7 min"),
};

// Topic 20: Voice Mail. Item 2 takes three pages.

constexpr HelpLine VoiceMailStatus[] = {
    Head(5, 3, "1. Extension Status(Status Codes)"),
    Line(8, 5, "Assigns the codes that VELX sends to the voice mail system to tell"),
    Line(8, 6, "it what happens on the extension it called: up to 3 characters of"),
    Line(8, 7, "0-9, *, # and P (pause); blank for none."),
    Line(10, 9, "Ringback Tone                 : the extension rings"),
    Line(10, 10, "Busy Tone                     : the extension is busy"),
    Line(10, 11, "Reorder Tone                  : the number cannot be reached"),
    Line(10, 12, "DND Tone                      : the extension is in do-not-disturb"),
    Line(10, 13, "Extension Answer              : the extension answered"),
    Line(10, 14, "Extension Disconnect          : the extension hung up"),
    Line(10, 15, "Confirmation Tone             : a feature was confirmed"),
    Line(10, 16, "FWD to VM Ringback Tone       : forwarded to voice mail, ringing"),
    Line(10, 17, "FWD to VM Busy Tone           : forwarded to voice mail, busy"),
    Line(10, 18, "FWD to Extension Ringback Tone: forwarded to an extension, ringing"),
};

// First of the three pages for item 2, and the one that lists the characters; the two after it
// rely on this list. Row 9 limits H to two of the four commands, which corresponds to the two
// alphabets in field_types.h, DialPauseFlashAlphabet with H and DialPauseAlphabet without it. Row
// 10 warns of a loss that is easy to overlook: if "1P 23" is typed, "1P" is kept and 23 is
// dropped.
constexpr HelpLine VoiceMailCommand[] = {
    Head(5, 3, "2. Voice Mail Command"),
    Line(8, 5, "Assigns the digits that VELX dials to the voice mail system to start"),
    Line(8, 6, "one of its services: up to 16 characters."),
    Line(12, 7, "0-9 * #  : digits"),
    Line(12, 8, "P        : pause"),
    Line(12, 9, "H        : hook flash (Leave Message and Get Message only)"),
    Line(8, 10, "A blank ends the command: what follows a blank is not stored."),
    Line(8, 11, "A blank field sends no command."),
    Line(8, 13, "The four commands are explained on the next pages (F6)."),
};

// Carries the heading number 2 again, with the names of its two commands in brackets, since the
// three pages have the same range {20, 2, 2} in HelpBook and the heading is what tells them apart.
// Both commands deal with a mailbox: Leave Message uses the mailbox of the extension that was
// called, Get Message that of the station that calls. The mailbox number itself is item 3 on
// Station2Items.
constexpr HelpLine VoiceMailCommand2[] = {
    Head(5, 3, "2. Voice Mail Command (Leave Message, Get Message)"),
    Line(8, 5, "Leave Message"),
    Line(12, 6, "Dialed when a call is forwarded to voice mail, so that the caller"),
    Line(12, 7, "can leave a message in the mailbox of the called extension."),
    Line(8, 9, "Get Message"),
    Line(12, 10, "Dialed when a station calls the voice mail system to hear the"),
    Line(12, 11, "messages of its own mailbox (Mailbox ID, Station Setting 2)."),
};

// The two commands described here start a service and are not tied to a mailbox, unlike those on
// VoiceMailCommand2. They also take no hook flash, which the last row says again because the
// character list on VoiceMailCommand includes H. The page must stay behind the other two in
// HelpBook, as it refers back to characters that were explained earlier.
constexpr HelpLine VoiceMailCommand3[] = {
    Head(5, 3, "2. Voice Mail Command (AA Service, VM Service)"),
    Line(8, 5, "AA Service"),
    Line(12, 6, "Dialed to start the automated attendant of the voice mail system,"),
    Line(12, 7, "which answers outside callers and lets them choose an extension."),
    Line(8, 9, "VM Service"),
    Line(12, 10, "Dialed to start the general voice mail service."),
    Line(8, 12, "The characters P (pause) and the digits as on the page before;"),
    Line(8, 13, "these two commands take no hook flash."),
};

// Topic 21: Miscellaneous.

constexpr HelpLine Misc1To2[] = {
    Head(5, 3, "1. Expansion Card Type"),
    Line(8, 5, "Assigns which cards are in the expansion slots EXP1, EXP2 and EXP3"),
    Line(8, 6, "of the master unit and of the slave unit:"),
    Line(12, 7, "COT1 : CO line card   EXT1, EXT2 : extension cards"),
    Line(12, 8, "one of the six orders of COT1, EXT1 and EXT2"),
    Line(8, 9, "(Master) can be set only with the master unit installed, (Slave)"),
    Line(8, 10, "only with the slave unit."),
    Head(5, 12, "2. Password"),
    Line(8, 14, "Assigns the system password of VELX, which the connect screens ask"),
    Line(8, 15, "for: 4 to 7 digits (blanks are ignored)."),
    Line(8, 16, "Note it down: without it no connection can be made."),
};

// Four items fit because each explanation starts on the row right below its heading, without the
// blank row used on many other pages. The rule that the manager may not have the jack of a DSS
// console is told from the other side on DssItems; keep the pair in step. Item 5 says that blanks
// move to the end on SAVE: priorities 3, blank, 5 come back as 3, 5, blank, so the order of the
// groups is kept.
constexpr HelpLine Misc3To6[] = {
    Head(5, 3, "3. Operator-1, Operator-2"),
    Line(8, 4, "Assigns the jacks of the two operators: Disable or Jack[  ] 1-64."),
    Head(5, 6, "4. Manager"),
    Line(8, 7, "Assigns the jack of the manager: Disable or Jack[  ] 1-64; not the"),
    Line(8, 8, "jack of a DSS console."),
    Head(5, 10, "5. Local Access"),
    Line(8, 11, "Assigns the order (Priority 1-8) in which CO line groups (TRG No.)"),
    Line(8, 12, "are searched for a free CO line on a local call (L-CO key, 18 Locl"),
    Line(8, 13, "Call); blank for none. Blanks are moved to the end on SAVE."),
    Head(5, 15, "6. Call Hunting"),
    Line(8, 16, "Assigns how a call to an extension group (EXG No. 1-8) searches for"),
    Line(8, 17, "a free station of the group:"),
    Line(12, 18, "D : Distributed   T : Terminal   C : Circular"),
    Line(12, 19, "V : Voice mail    A : All ring"),
};

// Enable and Disable are explained anew for each switch, because Disable in item 7 does not forbid
// the call but has it checked as other calls are. That check is toll restriction, topics 25 and
// 26. The time in item 9 follows the 12-hour form of DayNightItems, hour 1-12 with AM or PM, so
// midnight is typed as 12 AM. With these items the range of the topic ends at 9.
constexpr HelpLine Misc7To9[] = {
    Head(5, 3, "7. SPD TRS Override"),
    Line(8, 5, "Assigns whether system speed dial numbers may be dialed in spite of"),
    Line(8, 6, "toll restriction."),
    Line(12, 7, "Enable : allowed   Disable : checked as other calls"),
    Head(5, 9, "8. CO Auto-Hold by Push DSS-Key"),
    Line(8, 11, "Assigns whether a CO call is put on hold at once when the station"),
    Line(8, 12, "presses a DSS key."),
    Line(12, 13, "Enable : held   Disable : not held"),
    Head(5, 15, "9. Adjust Time"),
    Line(8, 17, "Sets the adjust time of VELX."),
    Line(12, 18, "hour 1-12 : minutes 00-59, AM or PM"),
};

// Topics 22 and 23: System Time and Version.

constexpr HelpLine SystemTimeItems[] = {
    Head(5, 3, "1. System Time"),
    Line(8, 5, "Shows the clock of VELX as read when the screen opened, and sets it:"),
    Line(12, 6, "year (2 digits) . month . day   weekday   hour : minutes   AM/PM"),
    Line(12, 7, "month Jan-Dec, day 1-31, weekday SUN-SAT, hour 1-12, minutes 00-59"),
    Line(8, 9, "SAVE (F7) sets the clock of VELX (the seconds start at 0) and shows"),
    Line(8, 10, "\"Save completed\"; when VELX does not take the time, \"Input error\"."),
    Line(8, 11, "Available in INTERACTIVE mode only."),
};

// Although it shares the section above with System Time, this page is a topic of its own, 23, with
// its own entry in HelpBook. It describes a display and lists no input, which is why F8 is the one
// key named. The note on a blank version matters in practice: it stands both for a unit that is
// not installed and for a unit that does not answer.
constexpr HelpLine VersionItems[] = {
    Head(5, 3, "1. Version"),
    Line(8, 5, "Shows the software versions of the master unit and the slave unit"),
    Line(8, 6, "of VELX. A unit that is not installed or does not answer shows a"),
    Line(8, 7, "blank version. F8 (EXIT) returns to the System Menu."),
    Line(8, 8, "Available in INTERACTIVE mode only."),
};

// Topics 25 and 26: TRS Deny and TRS Exception.

constexpr HelpLine TrsDenyItems[] = {
    Head(5, 3, "1. LVL2-LVL6(Denied Codes)"),
    Line(8, 5, "Assigns, for each toll restriction level 2 to 6, the codes that"),
    Line(8, 6, "stations of that level may not dial (20 locations, LOC 01-20)."),
    Line(12, 7, "Up to 7 characters of 0-9 and *; blank for none."),
    Line(8, 8, "A code shorter than 7 characters is filled up with * and is shown"),
    Line(8, 9, "so afterwards."),
    Line(8, 11, "The level of a station is set in its class of service (Class of"),
    Line(8, 12, "Service, TRS-Level)."),
};

// Mirrors TrsDenyItems with fewer places: 5 locations a level against 20, so for the five levels 5
// * 5 = 25 exceptions stand against 5 * 20 = 100 denied codes. The filling with * is explained
// again because this is a separate topic. A code typed as 123 is shown as 123**** afterwards, 7
// characters long, and the user should not take that for a changed entry.
constexpr HelpLine TrsExceptionItems[] = {
    Head(5, 3, "1. LVL2-LVL6(Exception Codes)"),
    Line(8, 5, "Assigns, for each toll restriction level 2 to 6, the codes that"),
    Line(8, 6, "stations of that level may dial although TRS Deny denies them"),
    Line(8, 7, "(5 locations, LOC 01-05)."),
    Line(12, 8, "Up to 7 characters of 0-9 and *; blank for none."),
    Line(8, 9, "A code shorter than 7 characters is filled up with * and is shown"),
    Line(8, 10, "so afterwards."),
};

// Topics 28 to 30: ARS.

constexpr HelpLine ArsModeTimeItems[] = {
    Head(5, 3, "1. Mode"),
    Line(8, 4, "Switches the automatic route selection on or off.  Off / On"),
    Head(5, 6, "2. Time-A to Time-D"),
    Line(8, 7, "Sets the hours at which the time zones A to D of the routing plans"),
    Line(8, 8, "start: Disable, or [hour]:00 with hour 1-12 and AM or PM."),
    Line(8, 9, "The times that are switched on must follow each other in the order"),
    Line(8, 10, "A, B, C, D within the day."),
    Head(5, 12, "3. Mod1-Mod8(Modify Data)"),
    Line(8, 13, "Sets how a dialed number is changed before it is sent on the route:"),
    Line(12, 14, "Remove : how many leading digits are taken away (0-9)"),
    Line(12, 15, "Add    : digits put in front, up to 20 of 0-9 * # P (pause)"),
    Line(8, 16, "The routing plans name these by their number (ARS Routing Plan)."),
};

// Rows 12 and 13 give two rules that a plan has to meet. TRG and Mod go together: 3 with 2 is a
// route, 3 with - is not. And the used priorities have no gap: 1 and 2 are fine, 1 and 3 with 2
// left at - are not. The numbers under Mod refer to Mod1-Mod8 on ArsModeTimeItems. Row 9 stands at
// column 18 to continue the text after "Mod : ", 6 characters from column 12.
constexpr HelpLine ArsRoutingPlanItems[] = {
    Head(5, 3, "1. TRG, Mod(Routing Plan)"),
    Line(8, 5, "Assigns, for each time zone A-D and each routing plan 1-8, up to"),
    Line(8, 6, "three routes in the order in which they are tried (Priority 1-3):"),
    Line(12, 7, "TRG : the CO line group 1-8 of the route"),
    Line(12, 8, "Mod : the modify data 1-8 applied to the number (ARS Mode/Time/"),
    Line(18, 9, "Modify Data)"),
    Line(12, 10, "-   : the priority is not used"),
    Line(8, 12, "TRG and Mod of a priority are both digits or both -. The priorities"),
    Line(8, 13, "in use start at 1 without gaps."),
};

// This is where a dialed number gets its plan; the routes of the plan are then set on the ARS
// Routing Plan screen, topic 29. With 50 codes for each of the 8 plans there is room for 400
// codes, and two plans a page give the four pages listed in rows 9 and 10. The characters and the
// length of 7 are the same as for the toll restriction codes, but nothing is said here of a
// filling with *.
constexpr HelpLine ArsLeadingDigitItems[] = {
    Head(5, 3, "1. Leading Digit"),
    Line(8, 5, "Assigns, for each routing plan, up to 50 leading digit codes: a"),
    Line(8, 6, "dialed number that begins with one of them is routed by that plan."),
    Line(12, 7, "Up to 7 characters of 0-9 and *; blank for none."),
    Line(8, 9, "Each page shows two plans: F5 and F6 go through plans 1-2, 3-4,"),
    Line(8, 10, "5-6 and 7-8."),
};

// Topic 32: Music & Paging.

constexpr HelpLine MusicPaging1To3[] = {
    Head(5, 3, "1. Hold Music No."),
    Line(8, 5, "Assigns the music source that callers on hold hear."),
    Line(12, 6, "1 through 4, or - for none"),
    Head(5, 8, "2. BGM No."),
    Line(8, 10, "Assigns the music source of the background music (BGM)."),
    Line(12, 11, "1 through 4, or - for none"),
    Head(5, 13, "3. Pager Tone"),
    Line(8, 15, "Assigns whether a tone is sent before paging announcements."),
    Line(12, 16, "On : tone   Off : no tone"),
};

// The pager numbers come from the same stock as the extension numbers, so the rule that no two may
// be equal is told on several pages: here, on Station1To3, on Administration1To3 and on Disa1To4.
// A number is an extension block of 1 or 2 digits and up to 2 more, as FlexibleNumberingItems
// explains: with the block 21, the number 2105 would be possible. Item 5 plays the source chosen
// in item 2 on the page before.
constexpr HelpLine MusicPaging4To5[] = {
    Head(5, 3, "4. Ex-Pager EXT No.(External Pager Number)"),
    Line(8, 5, "Assigns the numbers by which the external pagers 1-4 are dialed:"),
    Line(8, 6, "2 to 4 digits beginning with an extension block. They must differ"),
    Line(8, 7, "from each other and from the numbers of the stations, DISA and the"),
    Line(8, 8, "modem."),
    Head(5, 10, "5. BGM(Background Music over External Pager)"),
    Line(8, 12, "Assigns whether the background music is played over the pager."),
    Line(12, 13, "On : played   Off : not played"),
};

// Topic 33: Administration & SMDR & MODEM.

constexpr HelpLine Administration1To3[] = {
    Head(5, 3, "1. MODEM EXT No.(Modem Extension Number)"),
    Line(8, 4, "Assigns the number by which the built-in modem is dialed: 2 to 4"),
    Line(8, 5, "digits, not the number of a station, pager or DISA."),
    Head(5, 7, "2. MODEM TYPE"),
    Line(8, 8, "Assigns the standard of the built-in modem.   Bell or CCITT"),
    Head(5, 10, "3. RS-232C Interface(Port-1, Port-2)"),
    Line(8, 11, "Sets the line of the two RS-232C ports (Port-1 of the master unit,"),
    Line(8, 12, "Port-2 of the slave unit, each set only with its unit installed):"),
    Line(12, 13, "Parity      : None, Mark, Space, Even or Odd"),
    Line(12, 14, "NL Code     : CR+LF or CR"),
    Line(12, 15, "Word Length : 7bits or 8bits"),
    Line(12, 16, "Stop Bit    : 1bit or 2bits"),
    Line(12, 17, "Baud Rate   : 150, 300, 600, 1200, 2400, 4800 or 9600"),
    Line(8, 18, "8bits with Space parity, and 8bits with Mark parity and 2bits, are"),
    Line(8, 19, "refused."),
};

// Items 6 and 7 limit each other. As the page length minus the skipped lines must be more than 3,
// a length of 99 allows at most 95 skipped lines, the upper end given in row 17, and the shortest
// length of 4 allows 0, since 4 - 0 = 4 but 4 - 1 = 3. If one of the limits is changed, work out
// the others again. Items 4 and 5 differ in their choices: Toll exists for outgoing calls only.
constexpr HelpLine Administration4To7[] = {
    Head(5, 3, "4. Duration Log (Out Going)"),
    Line(8, 4, "Assigns which outgoing calls are written to the call records (SMDR)."),
    Line(12, 5, "All : all calls   Toll : toll calls only   Off : none"),
    Head(5, 7, "5. Duration Log (In Coming)"),
    Line(8, 8, "Assigns whether incoming calls are written to the call records."),
    Line(12, 9, "On : written   Off : not written"),
    Head(5, 11, "6. Format-Page Length"),
    Line(8, 12, "Sets the number of lines of an SMDR page."),
    Line(12, 13, "4 through 99"),
    Head(5, 15, "7. Format-Skip Perforation"),
    Line(8, 16, "Sets the number of lines skipped at the perforation of the paper."),
    Line(12, 17, "0 through 95"),
    Line(8, 18, "The page length minus the skipped lines must be more than 3."),
};

// Topic 34: DISA.

constexpr HelpLine Disa1To4[] = {
    Head(5, 3, "1. OGM1, OGM2 EXT No.(DISA Numbers)"),
    Line(8, 4, "Assigns the numbers of DISA 1 and DISA 2: 2 to 4 digits, different"),
    Line(8, 5, "from each other and from the numbers of the stations and pagers."),
    Head(5, 7, "2. Security Mode"),
    Line(8, 8, "Assigns whether DISA callers must enter a user code (User Code)."),
    Line(12, 9, "Non : no user code   Trunk : a user code is needed for CO lines"),
    Head(5, 11, "3. Tone-Detect"),
    Line(8, 12, "Sets the tone detection of DISA calls."),
    Line(12, 13, "Enable or Disable"),
    Head(5, 15, "4. User Code, COS"),
    Line(8, 16, "Assigns the codes of the DISA users 1-4: 4 digits, all different,"),
    Line(8, 17, "and the class of service of each user (1 through 8)."),
};

// The limit in row 7 is for the four messages together. 32 + 16 + 16 + 0 = 64 sec uses it up
// exactly, and a single message of 64sec leaves 0sec for the other three. Items 6 and 7 have the
// same two choices but are separate settings, so they keep separate numbers and headings. The
// numbers of OGM1 and OGM2 are set in item 1 on Disa1To4; OGM3 and OGM4 have a recording time but
// no number there.
constexpr HelpLine Disa5To7[] = {
    Head(5, 3, "5. REC Time(Recording Time)"),
    Line(8, 5, "Sets the recording time of each outgoing message: OGM1 (DISA1),"),
    Line(8, 6, "OGM2 (DISA2), OGM3 (Timed Reminder) and OGM4."),
    Line(12, 7, "0sec, 16sec, 32sec or 64sec; at most 64 sec in all"),
    Head(5, 9, "6. Dialing Mode"),
    Line(8, 11, "Sets the dialing mode of DISA calls."),
    Line(12, 12, "Through or Repeat"),
    Head(5, 14, "7. Talking Mode"),
    Line(8, 16, "Sets the talking mode of DISA calls."),
    Line(12, 17, "Through or Repeat"),
};

// Topic 35: Additional Function. Items 1-20 are the rows SYS1-SYS4, COS1-COS8
// and TRG1-TRG8; items 21-27 explain the grid as a whole.

constexpr HelpLine Additional1To3[] = {
    Head(5, 3, "1. SYS1(System Functions 1)"),
    Line(8, 5, "Sixteen switches of functions of the whole system, columns 16 to 1."),
    Line(12, 6, "0 : off   1 : on"),
    Head(5, 8, "2. SYS2(System Functions 2)"),
    Line(8, 10, "Sixteen further switches of functions of the whole system."),
    Line(12, 11, "0 : off   1 : on"),
    Head(5, 13, "3. SYS3(System Functions 3)"),
    Line(8, 15, "Sixteen further switches of functions of the whole system."),
    Line(12, 16, "0 : off   1 : on"),
    Line(8, 18, "Each switch works for all stations and all CO lines of VELX."),
};

// The item numbers of this topic follow the rows of the grid: SYS rows are items 1 to 4, COS n is
// item n + 4 and TRG n is item n + 12. COS2 is thus item 6, and TRG1 is item 13. COS1 explains
// whom the COS switches affect, and the later COS items just say "the same switches", so the full
// wording must stay with item 5. SYS4 ends the system rows and starts this page.
constexpr HelpLine Additional4To6[] = {
    Head(5, 3, "4. SYS4(System Functions 4)"),
    Line(8, 5, "The last sixteen switches of functions of the whole system."),
    Line(12, 6, "0 : off   1 : on"),
    Head(5, 8, "5. COS1(Functions of Class of Service 1)"),
    Line(8, 10, "Sixteen switches of functions for the stations and DISA users of"),
    Line(8, 11, "class of service 1."),
    Line(12, 12, "0 : off   1 : on"),
    Head(5, 14, "6. COS2(Functions of Class of Service 2)"),
    Line(8, 16, "The same switches for class of service 2."),
    Line(12, 17, "0 : off   1 : on"),
};

// The note in rows 13 and 14 is what lets the user read the grid downwards: within the COS rows a
// column keeps its meaning. It does not extend to the SYS rows, which are described as further
// switches of their own, nor across to the TRG rows, which have their own note on
// Additional17To20. By the numbering of the topic, COS3 and COS4 are items 3 + 4 = 7 and 4 + 4 =
// 8.
constexpr HelpLine Additional7To8[] = {
    Head(5, 3, "7. COS3(Functions of Class of Service 3)"),
    Line(8, 5, "The same switches for class of service 3."),
    Line(12, 6, "0 : off   1 : on"),
    Head(5, 8, "8. COS4(Functions of Class of Service 4)"),
    Line(8, 10, "The same switches for class of service 4."),
    Line(12, 11, "0 : off   1 : on"),
    Line(8, 13, "A column means the same function in every COS row, so that the"),
    Line(8, 14, "classes can be compared column by column."),
};

// Here the meaning of 0 and 1 stands in the same row as the sentence, so an item needs two rows
// and a blank one. The headings therefore come at rows 3, 6, 9 and 12, and four classes fit where
// the earlier pages hold two or three items. The range 9, 12 in HelpBook completes the eight
// classes that began with item 5.
constexpr HelpLine Additional9To12[] = {
    Head(5, 3, "9. COS5(Functions of Class of Service 5)"),
    Line(8, 4, "The same switches for class of service 5.   0 : off   1 : on"),
    Head(5, 6, "10. COS6(Functions of Class of Service 6)"),
    Line(8, 7, "The same switches for class of service 6.   0 : off   1 : on"),
    Head(5, 9, "11. COS7(Functions of Class of Service 7)"),
    Line(8, 10, "The same switches for class of service 7.   0 : off   1 : on"),
    Head(5, 12, "12. COS8(Functions of Class of Service 8)"),
    Line(8, 13, "The same switches for class of service 8.   0 : off   1 : on"),
};

// TRG1 is the first of its kind, so item 13 gets the full explanation with a value row of its own,
// which moves the next heading to row 7; from there on the short form takes three rows an item,
// with headings at 7, 10 and 13. Items 14 to 16 refer back to it with "the same switches". If TRG1
// were moved to another page, its sentence would have to go along or be repeated.
constexpr HelpLine Additional13To16[] = {
    Head(5, 3, "13. TRG1(Functions of CO Line Group 1)"),
    Line(8, 4, "Sixteen switches of functions for the CO lines of CO line group 1."),
    Line(12, 5, "0 : off   1 : on"),
    Head(5, 7, "14. TRG2(Functions of CO Line Group 2)"),
    Line(8, 8, "The same switches for CO line group 2.   0 : off   1 : on"),
    Head(5, 10, "15. TRG3(Functions of CO Line Group 3)"),
    Line(8, 11, "The same switches for CO line group 3.   0 : off   1 : on"),
    Head(5, 13, "16. TRG4(Functions of CO Line Group 4)"),
    Line(8, 14, "The same switches for CO line group 4.   0 : off   1 : on"),
};

// Ends the items that stand for rows of the grid: TRG8 is item 8 + 12 = 20, the last of 4 + 8 + 8
// rows. The items after it explain the grid as a whole. Row 15 gives the TRG rows the note that
// Additional7To8 has for the COS rows; the two are told apart because a column stands for one
// function in the COS rows and may stand for another in the TRG rows.
constexpr HelpLine Additional17To20[] = {
    Head(5, 3, "17. TRG5(Functions of CO Line Group 5)"),
    Line(8, 4, "The same switches for CO line group 5.   0 : off   1 : on"),
    Head(5, 6, "18. TRG6(Functions of CO Line Group 6)"),
    Line(8, 7, "The same switches for CO line group 6.   0 : off   1 : on"),
    Head(5, 9, "19. TRG7(Functions of CO Line Group 7)"),
    Line(8, 10, "The same switches for CO line group 7.   0 : off   1 : on"),
    Head(5, 12, "20. TRG8(Functions of CO Line Group 8)"),
    Line(8, 13, "The same switches for CO line group 8.   0 : off   1 : on"),
    Line(8, 15, "A column means the same function in every TRG row."),
};

// Space and Backspace are named as equal in row 10, though MainMenu8 gives them opposite
// directions: with just two choices, the next and the previous one are the same. The columns count
// downwards from left to right because they show the bits of a word with the highest first;
// Additional27 gives the value of each. The column number is one more than the bit position
// counted from 0, so column 1 is bit 0.
constexpr HelpLine Additional21To23[] = {
    Head(5, 3, "21. FNC 16-1(Function Columns)"),
    Line(8, 5, "The columns 16 to 1 are the sixteen switches of a row, from the"),
    Line(8, 6, "highest bit (16) on the left to the lowest bit (1) on the right."),
    Head(5, 8, "22. 0/1(Setting a Switch)"),
    Line(8, 10, "Space or Backspace changes the switch under the cursor."),
    Line(12, 11, "0 : the function is off   1 : the function is on"),
    Head(5, 13, "23. Moving in the Grid"),
    Line(8, 15, "Tab, ENTER and Right move to the next column, at the end of a row"),
    Line(8, 16, "to the first column of the next row; Shift+Tab and Left move back."),
    Line(8, 17, "Up and Down move to the same column of the row above or below."),
};

// Tells how a station or a CO line finds its row, as nothing on the grid screen shows it. A CO
// line set to group 3 in the TRG column uses TRG3, item 15 of this topic; a port with COS 2 uses
// COS2, item 6. The screens and columns named here are described on Station2Items, Disa1To4 and
// CoLine1To4, and a change of their names has to be made here too.
constexpr HelpLine Additional24To25[] = {
    Head(5, 3, "24. COS Rows(Which Class a Station Uses)"),
    Line(8, 5, "A station uses the COS row of its class of service, set in the COS"),
    Line(8, 6, "column of Station Setting 2; a DISA user uses the row of the COS set"),
    Line(8, 7, "for it on the DISA screen."),
    Head(5, 9, "25. TRG Rows(Which Group a CO Line Uses)"),
    Line(8, 11, "A CO line uses the TRG row of its CO line group, set in the TRG"),
    Line(8, 12, "column of CO Line Setting."),
};

// The number 320 is 20 rows times 16 switches and would change with either. Row 7 matters beside
// the screens that refuse wrong values, such as Timer: here a wrong switch is stored without a
// message. SAVE sends the data at once, unlike the Caller ID screen, which waits until it is left.
// The question in row 10 must keep the words used on MainMenu7.
constexpr HelpLine Additional26[] = {
    Head(5, 3, "26. SAVE(Storing the Switches)"),
    Line(8, 5, "SAVE (F7) stores all 320 switches of the screen; in INTERACTIVE mode"),
    Line(8, 6, "they are sent to VELX at once and \"Save completed\" is shown."),
    Line(8, 7, "The switches are not checked: every combination is stored."),
    Line(8, 9, "F8 (EXIT) with switches changed but not saved asks"),
    Line(12, 10, "\"Screen will be change without SAVE new data. OK?(Y/N) =>\""),
    Line(8, 11, "Y leaves and the changes are lost; N goes back to the screen."),
};

// Column n has the value 2 to the power n - 1: column 1 is 0001, column 9 is 0100 and column 16 is
// 8000 in hexadecimal. The example adds up as 8000 + 0100 + 0001 = 8101. The table is set with
// blanks inside the literals so that a value stands below its column number; this works only with
// characters of equal width, so change the rows of a pair together.
constexpr HelpLine Additional27[] = {
    Head(5, 3, "27. Column Values"),
    Line(8, 5, "The sixteen switches of a row form one 16-bit word. Its value is the"),
    Line(8, 6, "sum of the values of the columns set to 1 (hexadecimal):"),
    Line(10, 8, "Column   16    15    14    13    12    11    10     9"),
    Line(10, 9, "Value  8000  4000  2000  1000  0800  0400  0200  0100"),
    Line(10, 11, "Column    8     7     6     5     4     3     2     1"),
    Line(10, 12, "Value  0080  0040  0020  0010  0008  0004  0002  0001"),
    Line(8, 14, "For example, a row with columns 16, 9 and 1 set to 1 has the value"),
    Line(8, 15, "8101."),
};

// Topic 36: Caller ID.

constexpr HelpLine CallerIdItems[] = {
    Head(5, 3, "1. Caller ID Code"),
    Line(8, 5, "Assigns the calling number of the entry: up to 11 digits (0-9);"),
    Line(8, 6, "blank for none."),
    Head(5, 8, "2. Caller ID Name"),
    Line(8, 10, "Assigns the name shown when a call comes from that number: up to 15"),
    Line(8, 11, "letters, digits or signs."),
    Line(8, 13, "500 entries on 50 pages of 10; F5 and F6 change the page."),
    Line(8, 14, "F2 COPY copies the entry under the cursor to a range of entries"),
    Line(8, 15, "(\"Enter start range entry no. = [   ]\", \"Enter end range entry"),
    Line(8, 16, "no. = [   ]\"). SAVE (F7) stores the page; in INTERACTIVE mode the"),
    Line(8, 17, "stored data is sent to VELX when the screen is left."),
};

}  // namespace

// An entry holds the topic, the first and last item number explained on the page, and the page's
// rows. Pages with a Head have the numbers of their headings as the range; continuation pages have
// 0, 0 and no Head, so their place behind the page they continue is all that ties them to it. Item
// 2 of topic 20 is the case of one range on three pages. Topics stand in reading order, not by
// number: 43 comes before 3. The list has 93 entries; more than HelpPageCount would not compile,
// fewer would leave empty pages at the end. constinit demands constant data, ready before other
// initialization runs.
constinit const HelpPage HelpBook[HelpPageCount] = {
    {0, 1, 3, MainMenu1To3},
    {0, 4, 5, MainMenu4To5},
    {0, 6, 6, MainMenu6},
    {0, 7, 7, MainMenu7},
    {0, 8, 8, MainMenu8},
    {0, 9, 9, MainMenu9},
    {0, 0, 0, Messages2},
    {0, 0, 0, Messages3},
    {0, 0, 0, Messages4},
    {1, 1, 1, ProgrammingLine},
    {1, 2, 2, ProgrammingStation},
    {1, 0, 0, ProgrammingStation2},
    {1, 3, 3, ProgrammingSystem},
    {1, 0, 0, ProgrammingSystem2},
    {1, 0, 0, ProgrammingSystem3},
    {1, 0, 0, ProgrammingSystem4},
    {1, 4, 5, ProgrammingTollArs},
    {1, 6, 6, ProgrammingAuxPorts},
    {1, 0, 0, ProgrammingAuxPorts2},
    {1, 7, 8, ProgrammingAdditionalCallerId},
    {37, 1, 1, DiskDirectory},
    {37, 0, 0, DiskFileList},
    {37, 0, 0, DiskLoadDelete},
    {37, 0, 0, DiskSaveAscii},
    {38, 1, 1, ManagementSave},
    {38, 2, 3, ManagementLoadTest},
    {41, 1, 1, ConnectMenu},
    {42, 1, 1, Rs232cConnect},
    {42, 0, 0, Rs232cConnect2},
    {42, 0, 0, Rs232cConnect3},
    {43, 1, 1, ModemConnect},
    {43, 0, 0, ModemInterface},
    {43, 0, 0, ModemOrgConType},
    {43, 0, 0, ModemNlDial},
    {43, 0, 0, ModemInit},
    {43, 0, 0, ModemDialNumber},
    {43, 0, 0, ModemPassword},
    {43, 0, 0, ModemErrors},
    {3, 1, 4, CoLine1To4},
    {3, 5, 7, CoLine5To7},
    {3, 8, 9, CoLine8To9},
    {4, 1, 3, TrgGroup1To3},
    {4, 4, 5, TrgGroup4To5},
    {6, 1, 3, Station1To3},
    {6, 4, 5, Station4To5},
    {7, 1, 3, Station2Items},
    {8, 1, 1, Station3Items},
    {9, 1, 1, FlexibleKeys1Items},
    {10, 1, 2, FlexibleKeys2Items},
    {11, 1, 1, DssItems},
    {13, 1, 2, DayNightItems},
    {14, 1, 4, Cos1To4},
    {14, 5, 8, Cos5To8},
    {15, 1, 2, SpeedDialItems},
    {16, 1, 1, AbsentMessageItems},
    {17, 1, 1, FlexibleNumberingItems},
    {18, 1, 2, AccountCodeItems},
    {19, 1, 4, Timer1To4},
    {19, 5, 7, Timer5To7},
    {19, 8, 9, Timer8To9},
    {19, 10, 12, Timer10To12},
    {19, 13, 15, Timer13To15},
    {20, 1, 1, VoiceMailStatus},
    {20, 2, 2, VoiceMailCommand},
    {20, 2, 2, VoiceMailCommand2},
    {20, 2, 2, VoiceMailCommand3},
    {21, 1, 2, Misc1To2},
    {21, 3, 6, Misc3To6},
    {21, 7, 9, Misc7To9},
    {22, 1, 1, SystemTimeItems},
    {23, 1, 1, VersionItems},
    {25, 1, 1, TrsDenyItems},
    {26, 1, 1, TrsExceptionItems},
    {28, 1, 3, ArsModeTimeItems},
    {29, 1, 1, ArsRoutingPlanItems},
    {30, 1, 1, ArsLeadingDigitItems},
    {32, 1, 3, MusicPaging1To3},
    {32, 4, 5, MusicPaging4To5},
    {33, 1, 3, Administration1To3},
    {33, 4, 7, Administration4To7},
    {34, 1, 4, Disa1To4},
    {34, 5, 7, Disa5To7},
    {35, 1, 3, Additional1To3},
    {35, 4, 6, Additional4To6},
    {35, 7, 8, Additional7To8},
    {35, 9, 12, Additional9To12},
    {35, 13, 16, Additional13To16},
    {35, 17, 20, Additional17To20},
    {35, 21, 23, Additional21To23},
    {35, 24, 25, Additional24To25},
    {35, 26, 26, Additional26},
    {35, 27, 27, Additional27},
    {36, 1, 2, CallerIdItems},
};

namespace {

// The index is the topic number, so an entry may not be removed or inserted without shifting the
// names after it; the number in front of each title is there to check this. Topics 2, 5, 12, 24,
// 27, 31, 39 and 40 have an empty title and also no page in HelpBook. They hold "" and not a null
// pointer, so that the result can be used as text. The list runs from 0 to 43: were HelpTopicCount
// raised without new entries, the added slots would be null.
constexpr const char* TopicTitles[HelpTopicCount] = {
    /* 0 */ "Initial screen",
    /* 1 */ "System Data Programming Main Menu",
    /* 2 */ "",
    /* 3 */ "CO Line Setting",
    /* 4 */ "CO Line Groups (TRG)",
    /* 5 */ "",
    /* 6 */ "Station Setting 1",
    /* 7 */ "Station Setting 2",
    /* 8 */ "Station Setting 3",
    /* 9 */ "Flexible Keys 1",
    /* 10 */ "Flexible Keys 2",
    /* 11 */ "DSS",
    /* 12 */ "",
    /* 13 */ "Day/Night",
    /* 14 */ "Class of Service",
    /* 15 */ "Speed Dial",
    /* 16 */ "Absent Message",
    /* 17 */ "Flexible Numbering",
    /* 18 */ "Account Code/Special Carrier",
    /* 19 */ "Timer",
    /* 20 */ "Voice Mail",
    /* 21 */ "Miscellaneous",
    /* 22 */ "System Time",
    /* 23 */ "Version",
    /* 24 */ "",
    /* 25 */ "TRS Deny",
    /* 26 */ "TRS Exception",
    /* 27 */ "",
    /* 28 */ "ARS Mode/Time Modify Data",
    /* 29 */ "ARS Routing Plan",
    /* 30 */ "ARS Leading Digit",
    /* 31 */ "",
    /* 32 */ "Music & Paging",
    /* 33 */ "Administration & SMDR & Modem",
    /* 34 */ "DISA",
    /* 35 */ "Additional Function",
    /* 36 */ "Caller ID",
    /* 37 */ "Disk File Management",
    /* 38 */ "VELX Management Main Menu",
    /* 39 */ "",
    /* 40 */ "",
    /* 41 */ "VELX Connect/Disconnect",
    /* 42 */ "RS-232C Connect",
    /* 43 */ "MODEM Connect",
};

}  // namespace

// Gives the title for the topic numbers used in HelpBook, for example 43 for "MODEM Connect". The
// result points to a string literal, which lives as long as the program, so the caller neither
// frees nor copies it. An empty result has two causes, a number outside the table or a topic
// without a title such as 2, and the caller cannot tell them apart.
const char* HelpTopicTitle(int topic) {
  // The number is a signed int, so both ends have to be tested before it serves as an index; -1
  // would otherwise read in front of the table. An unknown topic yields an empty string instead of
  // a null pointer, so a caller may print the result without a test.
  if (topic < 0 || topic >= HelpTopicCount) return "";
  // No search is needed, since the position in the table is the topic number itself; the test
  // above has made sure that it lies within the table.
  return TopicTitles[topic];
}

}  // namespace velx

// The contact sheets of docs/contact-sheet/, written by the picture tests that check what they
// show, so that a sheet always shows the game the tests see. A sheet is a named list of slots,
// laid out two to a row on a dark grey ground, each picture cut to its box and shrunk by the
// sheet's whole divisor; the tests fill the slots by name as they draw their pictures (the
// slots of one sheet may come from several tests of the process), and once every slot is
// filled the sheet is written as NAME.png into the folder that QOV_CONTACT_SHEETS names.
// Without that variable nothing is kept or written. A run that fills only some slots (a
// filtered or sharded run) writes nothing, so it never replaces a whole sheet with part of one.
//     QOV_CONTACT_SHEETS=docs/contact-sheet build/release/bin/qov_tests --gtest_filter='*Looks*'
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace contact_sheet {

// A cut of a picture: left, top, right, bottom in pixels (right and bottom exclusive); an
// empty box takes the whole picture.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Whether sheets are being made in this run (QOV_CONTACT_SHEETS names a folder).
bool wanted();

// Fills the slot `slot` of the sheet `sheet` (declared with its slots in order and its divisor
// the first time a sheet of that name is given) with the picture (ARGB rows from the top),
// cut to the box; writes the sheet once all of its slots are filled. Nothing when not wanted().
void add(const std::string& sheet, const std::vector<std::string>& slots, int divisor, const std::string& slot,
         const std::vector<uint32_t>& picture, int width, int height, Box box = {});

} // namespace contact_sheet

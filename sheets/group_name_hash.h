#pragma once
// The 16-bit code of a group member's name. The codes of a group's members are XORed into
// one order-free code by which the group symbol is found.

// CRC-16/XMODEM of the `length` bytes of `text`, each upper-cased first; 0..65,535.
int HashGroupName(const char* text, int length);

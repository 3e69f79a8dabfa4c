// The exported line ciphers: which table or filler row each picks, what each leaves alone, and
// that every pair gives a line back as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "valdris/ciphers/cipher_tables.h"
#include "valdris/valdris.h"

namespace {

using Cipher = char* (*)(char*);

// The line comes in by value, so the cipher writes to a copy and literals can be passed. The
// string keeps its size whatever the cipher does, so a comparison also covers bytes past a line
// end.
std::string Apply(Cipher cipher, std::string line) {
  cipher(line.data());
  return line;
}

// Where char is signed, bytes from 0x80 up would be negative, and so wrong as table indexes and in
// comparisons with table entries.
unsigned char U(char c) { return static_cast<unsigned char>(c); }

struct CipherPair {
  const char* name;
  Cipher encipher;
  Cipher decipher;
};

// XOR with the same key undoes itself, so the first pair names one function twice.
const CipherPair kPairs[] = {
    {"xor", DLLEncryptStr, DLLEncryptStr},
    {"substitution", DLLEncryptStr2, DLLDecryptStr2},
    {"stored text", EncipherForStr3, DLLDecryptStr3},
};

TEST(LineCiphers, EmptyLineAndLeadingLfComeBackUnchanged) {
  for (const Cipher cipher : {DLLEncryptStr, DLLEncryptStr2, DLLDecryptStr2})
    for (const std::string line : {"", "\nabc", "\n"}) EXPECT_EQ(Apply(cipher, line), line);
  // The stored text decipherer is left out of the loop above because it goes on past an LF and
  // would change the "abc" after it.
  EXPECT_EQ(Apply(DLLDecryptStr3, ""), "");
  EXPECT_EQ(Apply(DLLDecryptStr3, "\n"), "\n");
}

TEST(LineCiphers, SubstitutionOfAbcCrLfUsesTable3AndKeepsCrLf) {
  const std::string enciphered = Apply(DLLEncryptStr2, "abc\r\n");
  ASSERT_EQ(enciphered.size(), 5u);
  const unsigned char* t3 = EncipherTable(3);
  EXPECT_EQ(U(enciphered[0]), t3['a']);
  EXPECT_EQ(U(enciphered[1]), t3['b']);
  EXPECT_EQ(U(enciphered[2]), t3['c']);
  EXPECT_EQ(enciphered.substr(3), "\r\n");
  EXPECT_NE(enciphered, "abc\r\n");
  // The decipherer gets nothing but the enciphered text, so it has to arrive at table 3 from that
  // alone. Keeping the length and the line ending makes this possible.
  EXPECT_EQ(Apply(DLLDecryptStr2, enciphered), "abc\r\n");
}

TEST(LineCiphers, XorUsesTheRowOfTheWholeLengthAndStopsAtLf) {
  const std::string enciphered = Apply(DLLEncryptStr, "ab\ncd");
  // The row follows from all 5 characters, LF and "cd" included, although only the 2 before the LF
  // are enciphered.
  const unsigned char* row5 = FillerRow(5);
  EXPECT_EQ(U(enciphered[0]), U('a') ^ row5[0]);
  EXPECT_EQ(U(enciphered[1]), U('b') ^ row5[1]);
  EXPECT_EQ(enciphered.substr(2), "\ncd");
}

// The second pass finds the same row and stops at the same place because the first changes neither
// the length nor the position of the LF.
TEST(LineCiphers, XorTwiceGivesTheLineBack) {
  for (const std::string line : {"x", "Hello, world", "OAV(a b INT 3)\r\n", "ab\ncd"})
    EXPECT_EQ(Apply(DLLEncryptStr, Apply(DLLEncryptStr, line)), line);
}

TEST(LineCiphers, XorKeyRunsThroughTheRowAndStartsAgainAtByte512) {
  const std::string line(600, 'q');  // 600 mod 8 = 0: row 0
  const std::string enciphered = Apply(DLLEncryptStr, line);
  const unsigned char* row0 = FillerRow(0);
  // Byte 511 takes the last key byte of the row and byte 512 takes the first again, so equal
  // letters 512 apart encipher alike.
  EXPECT_EQ(U(enciphered[511]), U('q') ^ row0[511]);
  EXPECT_EQ(U(enciphered[512]), U('q') ^ row0[0]);
  EXPECT_EQ(enciphered[512], enciphered[0]);
}

// Two characters give (2 + 5) mod 7 = 0 and nine give 14 mod 7 = 0, so both use table 0; eight
// give 13 mod 7 = 6.
TEST(LineCiphers, StoredTextDeciphererPicksItsTableByLengthPlusFiveModSeven) {
  struct Case {
    std::string text;
    int table;
  } cases[] = {{"ab", 0}, {"abcdefghi", 0}, {"a", 6}, {"abc", 1}, {"abcdefgh", 6}};
  for (const Case& c : cases) {
    const std::string deciphered = Apply(DLLDecryptStr3, c.text);
    for (std::size_t k = 0; k < c.text.size(); ++k)
      EXPECT_EQ(U(deciphered[k]), DecipherTable(c.table)[U(c.text[k])]) << c.text;
  }
}

// The LF survives because every table maps it to itself, not because the cipher stops there: the
// "cd" behind it must come out changed.
TEST(LineCiphers, StoredTextDeciphererSubstitutesPastNewlines) {
  std::string text = "ab\ncd\n";
  const std::string stored = Apply(EncipherForStr3, text);
  EXPECT_EQ(stored[2], '\n');
  EXPECT_NE(stored.substr(3, 2), "cd");
  EXPECT_EQ(Apply(DLLDecryptStr3, stored), text);
}

TEST(LineCiphers, EveryByteBelow0x80RoundTripsThroughEachPair) {
  for (const CipherPair& p : kPairs) {
    for (int b = 1; b < 0x80; ++b) {
      // An LF ends the line for two of the pairs, so a line made of LFs would test nothing there.
      if (b == '\n') continue;
      // Lengths 1 to 9 reach every table and every filler row.
      for (std::size_t n = 1; n <= 9; ++n) {
        const std::string line(n, static_cast<char>(b));
        const std::string enciphered = Apply(p.encipher, line);
        ASSERT_EQ(enciphered.size(), line.size());
        ASSERT_EQ(Apply(p.decipher, enciphered), line) << p.name << " byte " << b << " n " << n;
      }
    }
  }
}

TEST(LineCiphers, LinesWithHighBytesRoundTripThroughEachPair) {
  std::vector<std::string> lines;
  std::string all;
  // NUL is left out as well, since it would end the line; 254 byte values remain.
  for (int b = 1; b < 256; ++b)
    if (b != '\n') all += static_cast<char>(b);
  lines.push_back(all);
  // The literal is split after \xDF because the "e" that follows would otherwise be read as one
  // more hex digit.
  lines.push_back(
      "Gr\xFC\xDF"
      "e \xE4\xF6\xFC \xC4\xD6\xDC\r\n");
  lines.push_back("\xFF\xFE\x80\x8A\x8D\xA0");
  for (const CipherPair& p : kPairs)
    for (const std::string& line : lines) {
      const std::string enciphered = Apply(p.encipher, line);
      EXPECT_EQ(enciphered.size(), line.size()) << p.name;
      EXPECT_EQ(Apply(p.decipher, enciphered), line) << p.name;
    }
}

TEST(LineCiphers, SeparatorsPassEverySubstitutionUnchanged) {
  const std::string separators = " \"\\\r\x1A\xA0\xA2\xDC\x8D\x9A";
  // The ten separators behind 0 to 7 letters make lines of 10 to 17 characters. Eight lengths in a
  // row cover every remainder mod 7, so the choice of table varies while the separators must stay.
  for (std::size_t n = 0; n < 8; ++n) {
    const std::string line = std::string(n, 'x') + separators;
    const std::string e2 = Apply(DLLEncryptStr2, line);
    const std::string s3 = Apply(EncipherForStr3, line);
    EXPECT_EQ(e2.substr(n), separators);
    EXPECT_EQ(s3.substr(n), separators);
  }
}

// LF and NUL both end a line: nothing past them is touched, and no cipher may produce either
// inside a line, or the line would end early.
TEST(LineCiphers, NothingPastTheLineEndIsTouched) {
  // The array holds a second text behind the NUL. Offset 4 is its "d", which shows any write past
  // the end of the line.
  char buffer[] = "abc\0def";
  for (const CipherPair& p : kPairs) {
    if (p.encipher == EncipherForStr3) continue;
    p.encipher(buffer);
    EXPECT_EQ(std::string(buffer + 4, 3), "def") << p.name;
    // Deciphering in place restores "abc", so the next pair starts from the same buffer.
    p.decipher(buffer);
    EXPECT_EQ(std::string(buffer), "abc") << p.name;
  }
  EXPECT_EQ(Apply(DLLEncryptStr2, "abc\ndef").substr(3), "\ndef");
  EXPECT_EQ(Apply(DLLDecryptStr2, "abc\ndef").substr(3), "\ndef");
}

TEST(LineCiphers, XorKeepsAByteThatWouldBecomeLfOrNul) {
  // Line of length 2 (row 2): the first byte would become LF, the second NUL.
  const unsigned char* row2 = FillerRow(2);
  std::string line;
  line += static_cast<char>(row2[0] ^ '\n');
  line += static_cast<char>(row2[1]);
  const std::string enciphered = Apply(DLLEncryptStr, line);
  // A byte whose result would be LF or NUL stays as it is. The second pass meets the same byte
  // with the same key and keeps it again, so the round trip still holds.
  EXPECT_EQ(enciphered, line);
  EXPECT_EQ(Apply(DLLEncryptStr, enciphered), line);

  // Among other bytes, such a byte is kept while the rest is enciphered, and the whole line
  // comes back.
  std::string mixed = "a";
  // The mixed line has three characters, so its middle byte is paired with byte 1 of row 3.
  mixed += static_cast<char>(FillerRow(3)[1] ^ '\n');
  mixed += "c";
  const std::string mixed_enciphered = Apply(DLLEncryptStr, mixed);
  EXPECT_EQ(mixed_enciphered[1], mixed[1]);
  EXPECT_NE(mixed_enciphered[0], 'a');
  EXPECT_EQ(Apply(DLLEncryptStr, mixed_enciphered), mixed);
}

// LF and NUL map to themselves and a permutation gives no value twice, so no other byte can turn
// into them.
TEST(LineCiphers, SubstitutionNeverProducesLfOrNulInsideALine) {
  for (int t = 0; t < kSubstitutionTableCount; ++t)
    for (int b = 1; b < 256; ++b) {
      if (b == '\n') continue;
      EXPECT_NE(EncipherTable(t)[b], '\n');
      EXPECT_NE(EncipherTable(t)[b], '\0');
    }
}

TEST(LineCiphers, ReturnTheirArgument) {
  char line[] = "text";
  // Both sides are char pointers, so this compares addresses, not text: the line is changed in
  // place and the same pointer comes back.
  EXPECT_EQ(DLLEncryptStr(line), line);
  EXPECT_EQ(DLLEncryptStr2(line), line);
  EXPECT_EQ(DLLDecryptStr2(line), line);
  EXPECT_EQ(DLLDecryptStr3(line), line);
  EXPECT_EQ(DLLEncryptStr(nullptr), nullptr);
  EXPECT_EQ(DLLDecryptStr3(nullptr), nullptr);
}

TEST(LispCiphers, CopyEncipherOnceAndReturnTheLength) {
  char destination[64];
  // The length is that of the ten characters, without the closing NUL. An empty source gives 0 and
  // a null destination gives -1, so a caller can tell them apart.
  EXPECT_EQ(DLLEncryptLispStr(destination, "(setq a 1)"), 10);
  EXPECT_EQ(std::string(destination), Apply(DLLEncryptStr, "(setq a 1)"));
  EXPECT_EQ(DLLEncryptLispStr2(destination, "(setq a 1)"), 10);
  EXPECT_EQ(std::string(destination), Apply(DLLEncryptStr2, "(setq a 1)"));
  EXPECT_EQ(DLLEncryptLispStr(destination, ""), 0);
  EXPECT_EQ(DLLEncryptLispStr(nullptr, "x"), -1);
}

}  // namespace

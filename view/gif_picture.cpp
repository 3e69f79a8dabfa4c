#include "view/gif_picture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace view {
namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kTableSize = 1 << kMaxCodeBits;
constexpr std::size_t kColorTableBytes = 256 * 3;
constexpr std::size_t kHeaderBytes = 13;

// Bytes of the file with a read position; every read is checked against the end.
class ByteCursor {
 public:
  ByteCursor(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Byte(int* out) {
    if (pos_ >= size_) return false;
    *out = data_[pos_++];
    return true;
  }
  bool Word(int* out) {
    if (size_ - pos_ < 2) return false;
    *out = data_[pos_] | (data_[pos_ + 1] << 8);
    pos_ += 2;
    return true;
  }
  bool Take(std::size_t count, const std::uint8_t** out) {
    if (size_ - pos_ < count) return false;
    *out = data_ + pos_;
    pos_ += count;
    return true;
  }
  bool Skip(std::size_t count) {
    const std::uint8_t* ignored;
    return Take(count, &ignored);
  }
  // Counts the bytes of the data sub-blocks that follow, up to and including the terminator;
  // false when the file ends first.
  bool CountSubBlocks(std::size_t* bytes) {
    *bytes = 0;
    for (;;) {
      int length;
      if (!Byte(&length)) return false;
      if (length == 0) return true;
      if (!Skip(static_cast<std::size_t>(length))) return false;
      *bytes += static_cast<std::size_t>(length);
    }
  }
  // Skips data sub-blocks up to and including the zero-length terminator.
  bool SkipSubBlocks() {
    for (;;) {
      int length;
      if (!Byte(&length)) return false;
      if (length == 0) return true;
      if (!Skip(static_cast<std::size_t>(length))) return false;
    }
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Images up to this many pixels (256 x 256) are decoded whatever their data hold (what the
// data do not reach stays index 0); larger ones must have data that could fill them.
constexpr std::int64_t kAlwaysDecodedPixels = std::int64_t{1} << 16;

// The most pixels `bytes` of LZW data can give: at least 3 bits a code, and each code's string
// at most one longer than the code before it (since the last clear) and at most a full table
// long. A larger image is damaged, and a few bytes must not make the reader fill and copy one
// of tens of megabytes.
std::int64_t MostPixelsFrom(std::size_t bytes) {
  const std::int64_t codes = static_cast<std::int64_t>(bytes) * 8 / 3 + 1;
  return std::min(codes * (codes + 1) / 2, codes * (kTableSize + 1));
}

// A colour table of 256 entries: the file's `entries` triples, the rest black.
bool ReadColorTable(ByteCursor& in, int size_bits, std::vector<std::uint8_t>* table) {
  const std::size_t bytes = static_cast<std::size_t>(3) << (size_bits + 1);
  const std::uint8_t* data;
  if (!in.Take(bytes, &data)) return false;
  table->assign(kColorTableBytes, 0);
  std::memcpy(table->data(), data, bytes);
  return true;
}

// With no table at all index 0 is black and 1 white, as a two-colour picture would show.
std::vector<std::uint8_t> BlackAndWhiteTable() {
  std::vector<std::uint8_t> table(kColorTableBytes, 0);
  table[3] = table[4] = table[5] = 0xFF;
  return table;
}

// The row each decoded row lands on: in file order, or the four interlace passes.
class RowOrder {
 public:
  RowOrder(int height, bool interlaced) : height_(height), interlaced_(interlaced) {}
  // The next display row, or -1 once every row has been placed.
  int Next() {
    if (!interlaced_) return row_ < height_ ? row_++ : -1;
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    while (pass_ < 4) {
      if (row_ < height_) {
        const int row = row_;
        row_ += kStep[pass_];
        return row;
      }
      if (++pass_ < 4) row_ = kStart[pass_];
    }
    return -1;
  }

 private:
  int height_;
  bool interlaced_;
  int pass_ = 0;
  int row_ = 0;
};

// Codes of the data sub-blocks, least significant bit first.
class CodeReader {
 public:
  explicit CodeReader(ByteCursor& in) : in_(in) {}
  // False at the end of the data (the terminator or the end of the file).
  bool Read(int width, int* code) {
    while (bit_count_ < width) {
      if (block_left_ == 0) {
        if (ended_) return false;
        int length;
        if (!in_.Byte(&length) || length == 0) {
          ended_ = true;
          terminator_read_ = length == 0;
          return false;
        }
        if (!in_.Take(static_cast<std::size_t>(length), &block_)) {
          ended_ = true;
          return false;
        }
        block_left_ = length;
      }
      bits_ |= static_cast<std::uint32_t>(*block_++) << bit_count_;
      --block_left_;
      bit_count_ += 8;
    }
    *code = static_cast<int>(bits_ & ((1u << width) - 1));
    bits_ >>= width;
    bit_count_ -= width;
    return true;
  }
  // Skips what is left of the image's sub-blocks; false when the file ends first.
  bool Finish() {
    if (ended_) return terminator_read_;
    ended_ = true;
    if (block_left_ > 0 && !in_.Skip(static_cast<std::size_t>(block_left_))) return false;
    block_left_ = 0;
    return in_.SkipSubBlocks();
  }

 private:
  ByteCursor& in_;
  const std::uint8_t* block_ = nullptr;
  int block_left_ = 0;
  std::uint32_t bits_ = 0;
  int bit_count_ = 0;
  bool ended_ = false;
  bool terminator_read_ = false;
};

// Decodes one image's LZW data into `image.pixels`. A bad code or data that end early stop the
// image with the rows it has; only a wrong minimum code size or a cut file fail.
int DecodeImage(ByteCursor& in, GifImage& image) {
  int min_bits;
  if (!in.Byte(&min_bits)) return kGifFormatError;
  if (min_bits < 2 || min_bits > 9) return kGifBadCodeSize;
  const int width = image.width;
  RowOrder rows(image.height, image.interlaced);
  std::uint8_t* row = nullptr;
  int column = 0;
  auto start_row = [&] {
    const int index = rows.Next();
    row = index < 0 ? nullptr : image.pixels.data() + static_cast<std::size_t>(index) * width;
    column = 0;
  };
  start_row();

  const int clear = 1 << min_bits, end = clear + 1;
  std::uint16_t prefix[kTableSize];
  std::uint8_t suffix[kTableSize];
  std::uint16_t length[kTableSize];  // of each entry's string
  std::uint8_t stack[kTableSize + 1];
  for (int i = 0; i < clear && i < kTableSize; ++i) {
    prefix[i] = 0;
    suffix[i] = static_cast<std::uint8_t>(i);
    length[i] = 1;
  }
  int code_width = min_bits + 1, next = clear + 2, previous = -1;
  std::uint8_t first = 0;
  CodeReader codes(in);
  auto emit = [&](const std::uint8_t* bytes, int count) {
    while (count > 0 && row != nullptr) {
      const int n = std::min(count, width - column);
      std::memcpy(row + column, bytes, static_cast<std::size_t>(n));
      column += n;
      bytes += n;
      count -= n;
      if (column == width) start_row();
    }
  };
  int code;
  while (codes.Read(code_width, &code)) {
    if (code == end) break;
    if (code == clear) {
      code_width = min_bits + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (previous < 0) {
      if (code >= next) code = 0;
      first = suffix[code < clear ? code : 0];
      emit(&first, 1);
      previous = code < clear ? code : 0;
      continue;
    }
    if (code > next) {
      ++image.bad_codes;
      break;
    }
    const int incoming = code;
    const bool repeat = code == next;  // the string just added: previous + its first byte
    if (repeat) code = previous;
    const int string_length = length[code] + (repeat ? 1 : 0);
    if (row != nullptr && string_length <= width - column) {
      // The usual case: the whole string lands in the current row, written from its end.
      std::uint8_t* out = row + column + string_length - 1;
      if (repeat) *out-- = first;
      while (code >= clear) {
        *out-- = suffix[code];
        code = prefix[code];
      }
      *out = suffix[code];
      first = *out;
      column += string_length;
      if (column == width) start_row();
    } else {
      int top = kTableSize + 1;
      if (repeat) stack[--top] = first;
      while (code >= clear) {
        stack[--top] = suffix[code];
        code = prefix[code];
      }
      first = suffix[code];
      stack[--top] = first;
      emit(stack + top, kTableSize + 1 - top);
    }
    if (next < kTableSize) {
      prefix[next] = static_cast<std::uint16_t>(previous);
      suffix[next] = first;
      length[next] = static_cast<std::uint16_t>(length[previous] + 1);
      ++next;
      if (next == (1 << code_width) && code_width < kMaxCodeBits) ++code_width;
    }
    previous = incoming;
  }
  // A partly filled row keeps what it has (the rest stays index 0).
  return codes.Finish() ? kGifRead : kGifFormatError;
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>* bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(file) : -1;
  ok = ok && size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    try {
      bytes->resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  // One read of the whole file; a file that shrank meanwhile keeps what was read.
  if (ok) bytes->resize(std::fread(bytes->data(), 1, bytes->size(), file));
  if (std::ferror(file)) ok = false;
  std::fclose(file);
  return ok;
}

}  // namespace

CGifPicture::CGifPicture(const std::string& file_name, const char* second_name)
    : file_name_(file_name.substr(0, 1024)),
      second_name_(second_name != nullptr ? std::string(second_name).substr(0, 1024) : "") {
  std::vector<std::uint8_t> bytes;
  if (file_name.empty() || !ReadWholeFile(file_name, &bytes)) {
    result_ = kGifCannotOpen;
    return;
  }
  result_ = ReadBlocks(bytes.data(), bytes.size(), false);
}

std::unique_ptr<CGifPicture> CGifPicture::FromBytes(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<CGifPicture> picture(new CGifPicture());
  picture->result_ = picture->ReadBlocks(data, size, false);
  if (picture->result_ == kGifRead) picture->result_ = picture->ReadBlocks(data, size, true);
  return picture;
}

int CGifPicture::Reload() {
  if (result_ != kGifRead) return 0;
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(file_name_, &bytes)) return result_ = kGifCannotOpen;
  return result_ = ReadBlocks(bytes.data(), bytes.size(), true);
}

int CGifPicture::ReadBlocks(const std::uint8_t* data, std::size_t size, bool decode) {
  images_.clear();
  image_count_ = 0;
  first_dib_made_ = false;
  first_dib_ = {};
  copies_.Reset();
  ByteCursor in(data, size);
  const std::uint8_t* header;
  if (!in.Take(kHeaderBytes, &header) || std::memcmp(header, "GIF", 3) != 0) return kGifFormatError;
  screen_width_ = header[6] | (header[7] << 8);
  screen_height_ = header[8] | (header[9] << 8);
  has_global_table_ = (header[10] & 0x80) != 0;
  background_index_ = header[11];
  if (has_global_table_) {
    if (!ReadColorTable(in, header[10] & 7, &global_colors_)) return kGifFormatError;
  } else {
    global_colors_.clear();
  }

  int transparent = -1, delay = 0;  // from the last graphic control extension
  auto fail = [&](int code) {
    images_.clear();
    image_count_ = 0;
    return code;
  };
  for (;;) {
    int kind;
    if (!in.Byte(&kind)) {
      // A file that ends after its images lacks only the trailer: the pictures are whole, and
      // other readers show them.
      if (image_count_ > 0) break;
      return fail(kGifFormatError);
    }
    if (kind == ';') break;
    if (kind == 0) continue;  // a block terminator repeated between blocks
    if (kind == '!') {
      int label;
      if (!in.Byte(&label)) return fail(kGifFormatError);
      if (label == 0xF9) {
        // Read by its own block size: the fields sit in its first four bytes.
        int length;
        const std::uint8_t* block;
        if (!in.Byte(&length) || !in.Take(static_cast<std::size_t>(length), &block))
          return fail(kGifFormatError);
        if (length >= 4) {
          delay = block[1] | (block[2] << 8);
          transparent = (block[0] & 1) != 0 ? block[3] : -1;
        }
      }
      if (!in.SkipSubBlocks()) return fail(kGifFormatError);
      continue;
    }
    // A byte that opens no block after a whole image (a writer's stray byte before the
    // trailer) is passed over, as other readers pass it. Before the first image it is damage:
    // what follows cannot be told from an image's data.
    if (kind != ',') {
      if (image_count_ > 0) continue;
      return fail(kGifFormatError);
    }

    GifImage image;
    int packed;
    if (!in.Word(&image.left) || !in.Word(&image.top) || !in.Word(&image.width) ||
        !in.Word(&image.height) || !in.Byte(&packed))
      return fail(kGifFormatError);
    image.interlaced = (packed & 0x40) != 0;
    image.transparent_index = transparent;
    image.delay = delay;
    transparent = -1;
    delay = 0;
    if ((packed & 0x80) != 0) {
      if (!ReadColorTable(in, packed & 7, &image.colors)) return fail(kGifFormatError);
    } else if (decode) {
      image.colors = has_global_table_ ? global_colors_ : BlackAndWhiteTable();
    }
    if (!decode) {
      if (!in.Skip(1) || !in.SkipSubBlocks()) return fail(kGifFormatError);
    } else {
      const std::int64_t pixels = std::int64_t{image.width} * image.height;
      if (pixels > kMaxGifImagePixels) return fail(kGifOutOfMemory);
      if (pixels > kAlwaysDecodedPixels) {
        ByteCursor probe = in;  // the code size byte, then the data sub-blocks
        std::size_t data_bytes = 0;
        if (!probe.Skip(1) || !probe.CountSubBlocks(&data_bytes) ||
            pixels > MostPixelsFrom(data_bytes))
          return fail(kGifFormatError);
      }
      try {
        image.pixels.assign(static_cast<std::size_t>(pixels), 0);
      } catch (const std::bad_alloc&) {
        return fail(kGifOutOfMemory);
      }
      const int code = DecodeImage(in, image);
      if (code != kGifRead) return fail(code);
    }
    image.number = ++image_count_;
    if (decode) {
      try {
        images_.push_back(std::move(image));
      } catch (const std::bad_alloc&) {
        return fail(kGifOutOfMemory);
      }
    }
  }
  return kGifRead;
}

bool CGifPicture::FirstImageDib(DibData* out) const {
  if (images_.empty()) return false;
  const GifImage& image = images_.front();
  if (image.width <= 0 || image.height <= 0) return false;
  DibData dib;
  DibHeader& h = dib.info.header;
  h.width = image.width;
  h.height = image.height;
  h.bit_count = 8;
  h.colors_used = 256;
  h.x_pixels_per_meter = h.y_pixels_per_meter = 3780;
  const std::size_t stride = DibStride(image.width, 8);
  h.image_size = static_cast<std::uint32_t>(stride * image.height);
  dib.info.colors.resize(256 * 4);
  for (int i = 0; i < 256; ++i) {
    dib.info.colors[i * 4] = image.colors[i * 3 + 2];
    dib.info.colors[i * 4 + 1] = image.colors[i * 3 + 1];
    dib.info.colors[i * 4 + 2] = image.colors[i * 3];
  }
  // The transparent colour shows what lies behind the picture, the white of the sheet or the
  // window, not the colour its table happens to hold there (often black or red).
  if (image.transparent_index >= 0 && image.transparent_index < 256) {
    for (int c = 0; c < 3; ++c) dib.info.colors[image.transparent_index * 4 + c] = 0xFF;
  }
  dib.bits.resize(stride * image.height);
  for (int y = 0; y < image.height; ++y)
    std::memcpy(dib.bits.data() + stride * (image.height - 1 - y),
                image.pixels.data() + static_cast<std::size_t>(y) * image.width,
                static_cast<std::size_t>(image.width));
  *out = std::move(dib);
  return true;
}

bool CGifPicture::EnsureFirstDib() {
  if (!first_dib_made_) first_dib_made_ = FirstImageDib(&first_dib_);
  return first_dib_made_;
}

int CGifPicture::Draw(platform::Canvas& canvas, platform::Point at, const platform::Rect& box,
                      double zoom) {
  (void)box;
  if (result_ != kGifRead || !EnsureFirstDib()) return -1;
  return copies_.Draw(canvas, at, zoom, DibPixelsOf(first_dib_));
}

int CGifPicture::DrawForPrint(platform::Canvas& canvas, double zoom, int x, int y) {
  if (result_ != kGifRead || !EnsureFirstDib()) return -1;
  return DrawPictureForPrint(canvas, zoom, x, y, DibPixelsOf(first_dib_));
}

}  // namespace view

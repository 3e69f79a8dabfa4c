#pragma once
// The typed face of slot and facet values. The store keeps every value as a type code and a
// pointer-sized word (kb_types.h); the writers and readers here take and give C++ values, so
// the type code follows from the argument and no caller packs a pointer into an integer.
//
//   kb::SetSlot(valve, "POS", 2);                       // INT
//   kb::SetSlot(port, "owner", component);              // OBJECT
//   kb::SetSlot(valve, "SWITCH_TYPE", kb::Symbol{s});   // SYMBOL
//   if (auto pos = kb::ReadSlot<double>(valve, "POS")) ...
//   KbObject* owner = kb::SlotObject(port, "owner");    // null when missing or not OBJECT
//
// Readers give std::nullopt when the slot (or facet) is missing or holds another type. The
// plain functions of slots.h stay as they are: the command language, the files and the
// libraries speak them.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "kb/kb_types.h"
#include "kb/slots.h"

namespace kb {

// An interned name held as a SYMBOL value (MakeSymbol's result).
struct Symbol {
  KbSymbol text = nullptr;
  friend bool operator==(Symbol a, Symbol b) { return a.text == b.text; }
};

// A rule object held as a RULE value.
struct Rule {
  KbObject* object = nullptr;
  friend bool operator==(Rule a, Rule b) { return a.object == b.object; }
};

// A value with its type code, as a list element or a command argument carries it.
struct TypedWord {
  int type = kKbNone;
  KbValue word = 0;
};

// The one place where a store word and a pointer change into each other.
template <class T>
inline KbValue WordOf(T* pointer) {
  return reinterpret_cast<KbValue>(pointer);
}
template <class T>
inline T* PointerOf(KbValue word) {
  return reinterpret_cast<T*>(word);
}

// The element array a list's value facet points at (a list's facet word is no value itself).
inline KbValue* ElementsOf(const KbFacet* facet) { return PointerOf<KbValue>(facet->value); }
inline void SetElements(KbFacet* facet, KbValue* elements) { facet->value = WordOf(elements); }

// What each C++ type is in the store. Types not listed here do not compile.
template <class T>
struct ValueTraits;

template <>
struct ValueTraits<int> {
  static constexpr bool Accepts(int type) { return type == kKbInt; }
  static int Decode(KbValue word) { return static_cast<int>(word); }
  static TypedWord Encode(int value) { return {kKbInt, value}; }
};
template <>
struct ValueTraits<bool> {
  static constexpr bool Accepts(int type) { return type == kKbBoolean; }
  static bool Decode(KbValue word) { return word != 0; }
  static TypedWord Encode(bool value) { return {kKbBoolean, value ? 1 : 0}; }
};
template <>
struct ValueTraits<KbObject*> {
  static constexpr bool Accepts(int type) { return type == kKbObjectValue; }
  static KbObject* Decode(KbValue word) { return PointerOf<KbObject>(word); }
  static TypedWord Encode(KbObject* value) { return {kKbObjectValue, WordOf(value)}; }
};
template <>
struct ValueTraits<Rule> {
  static constexpr bool Accepts(int type) { return type == kKbRule; }
  static Rule Decode(KbValue word) { return Rule{PointerOf<KbObject>(word)}; }
  static TypedWord Encode(Rule value) { return {kKbRule, WordOf(value.object)}; }
};
template <>
struct ValueTraits<Symbol> {
  static constexpr bool Accepts(int type) { return type == kKbSymbolValue; }
  static Symbol Decode(KbValue word) { return Symbol{PointerOf<const char>(word)}; }
  static TypedWord Encode(Symbol value) { return {kKbSymbolValue, WordOf(value.text)}; }
};
// A STRING (or a heap string) reads as its text; writing one hands the store a copy to keep.
template <>
struct ValueTraits<const char*> {
  static constexpr bool Accepts(int type) { return type == kKbString || type == kKbHeapString; }
  static const char* Decode(KbValue word) { return PointerOf<const char>(word); }
  static TypedWord Encode(const char* value) { return {kKbString, WordOf(value)}; }
};
// A FLOAT's word points at its double; the store copies the double it is handed.
template <>
struct ValueTraits<double> {
  static constexpr bool Accepts(int type) { return type == kKbFloat; }
  static double Decode(KbValue word) {
    const double* value = PointerOf<const double>(word);
    return value ? *value : 0.0;
  }
};

// The value a word holds, read as T when its type fits.
template <class T>
inline std::optional<T> Decode(int type, KbValue word) {
  if (!ValueTraits<T>::Accepts(type)) return std::nullopt;
  return ValueTraits<T>::Decode(word);
}
template <class T>
inline std::optional<T> Decode(const KbFacet* facet) {
  if (!facet) return std::nullopt;
  return Decode<T>(facet->type, facet->value);
}
template <class T>
inline std::optional<T> Decode(TypedWord value) {
  return Decode<T>(value.type, value.word);
}

// Encodes a value for a call of the plain functions. A double has no word of its own: the
// word points at `value`, which must outlive the call (the store copies it).
template <class T>
inline TypedWord Encode(const T& value) {
  if constexpr (std::is_same_v<T, double>)
    return {kKbFloat, WordOf(&value)};
  else if constexpr (std::is_same_v<T, std::string>)
    return ValueTraits<const char*>::Encode(value.c_str());
  else
    return ValueTraits<T>::Encode(value);
}

namespace detail {
// String literals and char arrays write as STRING values.
template <class T>
using Stored = std::conditional_t<std::is_convertible_v<T, const char*> &&
                                      !std::is_same_v<std::decay_t<T>, std::nullptr_t>,
                                  const char*, std::decay_t<T>>;
}  // namespace detail

// ---- Writers ---------------------------------------------------------------------------
template <class T>
inline KbSlot* SetSlot(KbObject* object, const char* slot_name, const T& value) {
  using V = detail::Stored<T>;
  const V stored = value;
  if constexpr (std::is_same_v<V, double>) {
    // SetSlotReal keeps a FLOAT record in place instead of replacing it.
    SetSlotReal(object, slot_name, stored);
    const int own = FindOwnSlot(object, slot_name);
    return own >= 0 ? object->slots[own] : nullptr;
  } else {
    const TypedWord typed = Encode<V>(stored);
    return SetSlotValue(object, slot_name, typed.type, typed.word);
  }
}

template <class T>
inline KbFacet* SetFacet(KbObject* object, const char* slot_name, const char* facet_name,
                         const T& value) {
  using V = detail::Stored<T>;
  const V stored = value;
  const TypedWord typed = Encode<V>(stored);
  return SetFacetValue(object, slot_name, facet_name, typed.type, typed.word);
}

// Appends an element to a list slot (a single value becomes the list's first element).
template <class T>
inline KbSlot* AppendSlot(KbObject* object, const char* slot_name, const T& value) {
  using V = detail::Stored<T>;
  const V stored = value;
  const TypedWord typed = Encode<V>(stored);
  return AddSlotValue(object, slot_name, 0, typed.type, typed.word);
}

template <class T>
inline KbSlot* InsertSlot(KbObject* object, const char* slot_name, int index, const T& value) {
  using V = detail::Stored<T>;
  const V stored = value;
  const TypedWord typed = Encode<V>(stored);
  return InsertSlotValue(object, slot_name, index, typed.type, typed.word);
}

// Overwrites element `index` of a list slot; SetSlotListValue's result.
template <class T>
inline int SetSlotElement(KbObject* object, const char* slot_name, int index, const T& value) {
  using V = detail::Stored<T>;
  const V stored = value;
  const TypedWord typed = Encode<V>(stored);
  return SetSlotListValue(object, slot_name, index, typed.type, typed.word);
}

// ---- Readers ---------------------------------------------------------------------------
// A slot's value (own or inherited), as T when it holds one.
template <class T>
inline std::optional<T> ReadSlot(KbObject* object, const char* slot_name) {
  return Decode<T>(FindSlotValueFacet(object, slot_name));
}

// A facet's value, found as GetFacetValue finds it.
template <class T>
inline std::optional<T> ReadFacet(KbObject* object, const char* slot_name, const char* facet_name) {
  return Decode<T>(FindFacetRecord(object, slot_name, facet_name));
}

// The type code and word of a slot's value facet (kKbNone and 0 for none); for a list the
// type is its elements'.
inline TypedWord ReadSlotWord(KbObject* object, const char* slot_name) {
  const KbFacet* facet = FindSlotValueFacet(object, slot_name);
  return facet ? TypedWord{facet->type, facet->value} : TypedWord{0, 0};
}

// Element `index` of a list slot (a single value is element 0), as T when its type fits.
template <class T>
inline std::optional<T> ReadSlotElement(KbObject* object, const char* slot_name, int index) {
  const KbFacet* facet = FindSlotValueFacet(object, slot_name);
  if (!facet) return std::nullopt;
  return Decode<T>(facet->type, GetSlotListValue(object, slot_name, index));
}

// Every element of a list slot (a single value is one element), in order, when the slot's
// values are T; empty when there is no slot or its values are of another type.
template <class T>
inline std::vector<T> ReadSlotElements(KbObject* object, const char* slot_name) {
  std::vector<T> values;
  const KbFacet* facet = FindSlotValueFacet(object, slot_name);
  if (!facet || !ValueTraits<T>::Accepts(facet->type)) return values;
  const int count = GetSlotValueCount(object, slot_name);
  if (count < 0) {
    values.push_back(ValueTraits<T>::Decode(facet->value));
    return values;
  }
  values.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    values.push_back(ValueTraits<T>::Decode(GetSlotListValue(object, slot_name, i)));
  return values;
}

// The object an OBJECT slot names; null when missing or of another type.
inline KbObject* SlotObject(KbObject* object, const char* slot_name) {
  return ReadSlot<KbObject*>(object, slot_name).value_or(nullptr);
}

// SlotObject by a slot symbol resolved once (slots.h, FindSymbolValueFacet).
inline KbObject* SymbolSlotObject(KbObject* object, KbSymbol slot_symbol) {
  return Decode<KbObject*>(FindSymbolValueFacet(object, slot_symbol)).value_or(nullptr);
}

// The text of a STRING, heap-string or SYMBOL value facet; null for any other value or none.
inline const char* ValueFacetText(const KbFacet* facet) {
  if (!facet) return nullptr;
  if (auto text = Decode<const char*>(facet)) return *text;
  if (auto symbol = Decode<Symbol>(facet)) return symbol->text;
  return nullptr;
}

// The text of a STRING, heap-string or SYMBOL slot; null for any other value.
inline const char* SlotText(KbObject* object, const char* slot_name) {
  return ValueFacetText(FindSlotValueFacet(object, slot_name));
}

// SlotText by a slot symbol resolved once (slots.h, FindSymbolValueFacet).
inline const char* SymbolSlotText(KbObject* object, KbSymbol slot_symbol) {
  return ValueFacetText(FindSymbolValueFacet(object, slot_symbol));
}

// The text of a STRING, heap-string or SYMBOL word; null for any other.
inline const char* TextOf(TypedWord value) {
  if (auto text = Decode<const char*>(value)) return *text;
  if (auto symbol = Decode<Symbol>(value)) return symbol->text;
  return nullptr;
}

}  // namespace kb

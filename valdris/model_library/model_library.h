#pragma once
// The model-library text: built once into its buffer by the first seeding call, handed out by
// DLLGetModStr.

// Builds the text into the buffer; later calls keep the text as it is.
void BuildModelLibraryText();

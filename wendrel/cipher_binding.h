#pragma once
// Binding the line decipher of the text library, which the host program has already loaded.
// Without it the editor runs on and reads only plain files.

#include <string>

namespace wendrel {

// Takes "libvaldris.so" by its bare name (the program's copy), else from the program's folder,
// beside this plug-in or from `extra_folder`, and binds DLLEncryptStr2 and DLLDecryptStr2; true
// when both were found. On false the caller shows its message once and goes on without deciphering.
bool bindCipherLibrary(const std::string& extra_folder = std::string());
// The same search for the library of base name `name` ("valdris" gives "libvaldris.so"). A
// process that has loaded the text library once may keep it mapped after it is freed, so a
// caller that must see the search fail names a library that does not exist.
bool bindCipherLibraryNamed(const std::string& name, const std::string& extra_folder);
void unbindCipherLibrary();

}  // namespace wendrel

// Loaded by dynamic_library_test.cpp. The build hides symbols by default, so the exports are
// marked visible as the program's own loadable libraries mark theirs.
extern "C" {
__attribute__((visibility("default"))) int kestrane_test_add(int a, int b) { return a + b; }
__attribute__((visibility("default"))) int kestrane_test_value = 42;
}

// A library that exports a symbol of the SQLite access layer's namespace:
// the check of exported symbols must refuse it.
namespace sqlite {

__attribute__((visibility("default"))) int Exported() { return 1; }

}  // namespace sqlite

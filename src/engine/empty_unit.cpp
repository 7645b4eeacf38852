// Stands in for the sources of a layer that has none yet, so its library target still exists.
namespace eng::detail {
[[maybe_unused]] static const int empty_unit = 0;
}

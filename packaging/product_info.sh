# Sourced by the packaging script and the install test: reads the product's
# details from resources/product_info.h, the one place that holds them.

product_info_header="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/resources/product_info.h"

# product_info <macro>: prints the value of that #define, without its quotes.
product_info() {
    local value
    value=$(sed -n "s/^#define $1 \(.*\)\$/\1/p" "$product_info_header")
    value="${value#\"}"
    value="${value%\"}"
    if [ -z "$value" ]; then
        echo "$product_info_header defines no $1" >&2
        return 1
    fi
    echo "$value"
}

# product_version: "<major>.<minor>", as the header makes PRODUCT_VERSION.
product_version() {
    echo "$(product_info PRODUCT_VERSION_MAJOR).$(product_info PRODUCT_VERSION_MINOR)"
}

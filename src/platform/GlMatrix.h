// 4 x 4 matrices in OpenGL's column order.
#pragma once

#include <algorithm>

namespace zeq::gl
{
// out = a x b; out may be a or b.
template <class T>
void MultiplyMatrices(const T a[16], const T b[16], T out[16])
{
    T product[16];
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            T sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            product[column * 4 + row] = sum;
        }
    std::copy(product, product + 16, out);
}
} // namespace zeq::gl

// The abstract position of an object on the field.
#pragma once

#include <boost/serialization/assume_abstract.hpp>

#include "foundation/VECTOR3.h"

class Position
{
public:
    virtual ~Position();
    virtual VECTOR3& GetVector() = 0;
    virtual void SetVector(VECTOR3& vector) = 0;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive&, const unsigned int)
    {
    }
};

BOOST_SERIALIZATION_ASSUME_ABSTRACT(Position)

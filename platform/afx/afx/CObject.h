// Root of the framework's class tree: gives every object a virtual destructor,
// as the collections and windows rely on.
#pragma once

class CObject {
public:
    virtual ~CObject() = default;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#pragma once
// Lazily created singletons: create, destroy and getInstance over a scoped holder and a created flag.
#include <boost/scoped_ptr.hpp>

template <class T>
class SingletonT
{
public:
    // Makes a new instance; a previous one is freed only after the new one stands.
    static void create()
    {
        created() = true;
        holder().reset(new T());
    }

    // Clears the flag and the holder first, then frees the object, so the object's destructor
    // never finds itself as the live instance.
    static void destroy()
    {
        created() = false;
        boost::scoped_ptr<T> old;
        holder().swap(old);
    }

    static boost::scoped_ptr<T>& getInstance()
    {
        if (!created())
            create();
        return holder();
    }

    static bool isCreated() { return created(); }

private:
    static boost::scoped_ptr<T>& holder()
    {
        static boost::scoped_ptr<T> instance;
        return instance;
    }
    static bool& created()
    {
        static bool flag = false;
        return flag;
    }
};

// Reference-counted objects of the component; each one holds the server loaded.
#include "sha1/Class1.h"

namespace Class1 {

// A function-local static, so the single counter is created on first use by whichever caller
// reaches it first.
std::atomic<long>& ServerReferences()
{
    static std::atomic<long> references { 0 };
    return references;
}

namespace {

    // Reference counting and the server's hold, shared by both objects.
    template <typename Interface> class Counted : public Interface {
    public:
        // Each object of either kind raises the counter for its whole life, so the server reports
        // that it cannot unload while any of them is alive.
        Counted() { ++ServerReferences(); }
        virtual ~Counted() { --ServerReferences(); }
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted&) = delete;

        std::uint32_t AddRef() override { return ++m_references; }
        std::uint32_t Release() override
        {
            // The remaining count is saved before any delete, since m_references is gone once the
            // object has deleted itself.
            const std::uint32_t left = --m_references;
            if (left == 0)
                delete this;
            return left;
        }

    protected:
        HRESULT Hand(void** object)
        {
            // The reference is added before the pointer is handed out, and the cast yields the
            // Interface subobject, which has the layout the caller asked for.
            AddRef();
            *object = static_cast<Interface*>(this);
            return S_OK;
        }

    private:
        // Starts at 1: the creator owns the first reference and must Release it.
        std::atomic<std::uint32_t> m_references { 1 };
    };

    class Object final : public Counted<IDispatch> {
    public:
        HRESULT QueryInterface(const GUID& iid, void** object) override
        {
            if (object == nullptr)
                return E_POINTER;
            *object = nullptr;
            if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID__Class1)
                return Hand(object);
            return E_NOINTERFACE;
        }
        // The class describes no members, so there is no type information to hand out.
        HRESULT GetTypeInfoCount(std::uint32_t* count) override
        {
            if (count == nullptr)
                return E_POINTER;
            *count = 0;
            return S_OK;
        }
        HRESULT GetTypeInfo(std::uint32_t, std::uint32_t, ITypeInfo** info) override
        {
            if (info != nullptr)
                *info = nullptr;
            return DISP_E_BADINDEX;
        }
        HRESULT GetIDsOfNames(const GUID&, char16_t**, std::uint32_t count, std::uint32_t, std::int32_t* ids) override
        {
            // Every requested name is marked unknown, since the class has no members.
            for (std::uint32_t i = 0; ids != nullptr && i < count; ++i)
                ids[i] = -1; // DISPID_UNKNOWN
            return DISP_E_UNKNOWNNAME;
        }
        HRESULT Invoke(std::int32_t, const GUID&, std::uint32_t, std::uint16_t, DISPPARAMS*, VARIANT*, EXCEPINFO*,
            std::uint32_t*) override
        {
            return DISP_E_MEMBERNOTFOUND;
        }
    };

    class Factory final : public Counted<IClassFactory> {
    public:
        HRESULT QueryInterface(const GUID& iid, void** object) override
        {
            if (object == nullptr)
                return E_POINTER;
            *object = nullptr;
            if (iid == IID_IUnknown || iid == IID_IClassFactory)
                return Hand(object);
            return E_NOINTERFACE;
        }
        HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** object) override
        {
            if (object == nullptr)
                return E_POINTER;
            *object = nullptr;
            if (outer != nullptr)
                return CLASS_E_NOAGGREGATION;
            // The new object holds one reference, and QueryInterface adds a second on success. The
            // Release then drops the creator's reference, so the caller ends with the only one, or
            // the object is deleted at once when the interface is refused.
            auto* created = new Object;
            const HRESULT result = created->QueryInterface(iid, object);
            created->Release();
            return result;
        }
        HRESULT LockServer(bool lock) override
        {
            // Locks are counted in the same counter as live objects.
            if (lock)
                ++ServerReferences();
            else
                --ServerReferences();
            return S_OK;
        }
    };

} // namespace

IClassFactory* NewFactory() { return new Factory; }

} // namespace Class1

# The store's product model: products, their lists and catalogue, and the store data service.
set(SOURCES
  IProduct.cpp ProductCode.cpp HeroProduct.cpp SkinProduct.cpp IconProduct.cpp Artifact.cpp Messager.cpp
  AdditionalCardProduct.cpp ExperienceCardProduct.cpp
  IProducts.cpp ProductLists.cpp ProductCatalog.cpp
  PrivilegeFreeHeroes.cpp StoreHooks.cpp StoreSignals.cpp StoreDataService.cpp)

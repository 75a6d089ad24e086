# The modelling kernel's engine: OpenCASCADE from Debian's libocct-*-dev
# packages.  Only the host links it, and only the kernel's own sources (and
# the curve benchmark, which measures against it) see its headers.
find_path(OCCT_INCLUDE_DIR Standard_Failure.hxx PATH_SUFFIXES opencascade REQUIRED)
set(OCCT_LIBRARIES TKernel TKMath TKG2d TKG3d TKGeomBase TKGeomAlgo TKBRep TKTopAlgo TKPrim TKBO TKBool TKMesh TKShHealing TKHLR TKOffset TKFeat TKFillet)
foreach(lib ${OCCT_LIBRARIES})
  find_library(OCCT_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()

#include "WrapperClasses.h"

#include "CBalcony.h"
#include "CBanister.h"
#include "CBox.h"
#include "CBuilding.h"
#include "CCeiling.h"
#include "CCeilingOpening.h"
#include "CChimney.h"
#include "CContur.h"
#include "CCut.h"
#include "CCutView.h"
#include "CDimension.h"
#include "CDoor.h"
#include "CGuide.h"
#include "CLabeling.h"
#include "CViewObject.h"
#include "CDwelling.h"
#include "CHole.h"
#include "CPlatform.h"
#include "CRoofWindow.h"
#include "CGaube.h"
#include "CRoof.h"
#include "CRoofArea.h"
#include "CStairCase.h"
#include "CRoom.h"
#include "CObject3D.h"
#include "CObjectConstructor.h"
#include "CStory.h"
#include "CSupport.h"
#include "CUnterUeberzug.h"
#include "CVirtualWall.h"
#include "CTerrain.h"
#include "CWall.h"
#include "CWallSegment.h"
#include "CWindowObject.h"
#include "ModelWrappers.h"

namespace dmconn {

using namespace platform;

namespace {

// The class that serves a kind, new and unbound. The model classes join here
// as they are built, one case each: building 2, story 3, room 4, wall 5,
// roof 6, window 7, door 8, staircase 9, outline 11, wall segment 12,
// support 13, chimney 14, terrain 15, ceiling opening 16, ceiling 17, roof
// window 18, guide 19, labeling 20, dimension 21, hole 22, beam 23, object
// constructor 24, 3D object 25, cut 26, cut view 27, virtual wall 28,
// dormer 29, roof area 30,
// platform 32, view 34, box 36, dwelling 37, balcony 44, banister 50. Every
// other kind (2D elements 10 are served by their own table, ...) has no
// class.
Ref<DispatchObject> NewObjectOfKind(int32_t kind)
{
    switch (kind) {
    case 2:
        return Ref<DispatchObject>(new CBuilding);
    case 3:
        return Ref<DispatchObject>(new CStory);
    case 4:
        return Ref<DispatchObject>(new CRoom);
    case 5:
        return Ref<DispatchObject>(new CWall);
    case 7:
        return Ref<DispatchObject>(new CWindowObject);
    case 8:
        return Ref<DispatchObject>(new CDoor);
    case 18:
        return Ref<DispatchObject>(new CRoofWindow);
    case 29:
        return Ref<DispatchObject>(new CGaube);
    // Roofs and stairs.
    case 6:
        return Ref<DispatchObject>(new CRoof);
    case 30:
        return Ref<DispatchObject>(new CRoofArea);
    case 9:
        return Ref<DispatchObject>(new CStairCase);
    case 22:
        return Ref<DispatchObject>(new CHole);
    case 11:
        return Ref<DispatchObject>(new CContur);
    case 12:
        return Ref<DispatchObject>(new CWallSegment);
    case 13:
        return Ref<DispatchObject>(new CSupport);
    case 14:
        return Ref<DispatchObject>(new CChimney);
    case 15:
        return Ref<DispatchObject>(new CTerrain);
    case 16:
        return Ref<DispatchObject>(new CCeilingOpening);
    case 17:
        return Ref<DispatchObject>(new CCeiling);
    case 23:
        return Ref<DispatchObject>(new CUnterUeberzug);
    case 28:
        return Ref<DispatchObject>(new CVirtualWall);
    case 24:
        return Ref<DispatchObject>(new CObjectConstructor);
    case 25:
        return Ref<DispatchObject>(new CObject3D);
    case 32:
        return Ref<DispatchObject>(new CPlatform);
    case 36:
        return Ref<DispatchObject>(new CBox);
    case 37:
        return Ref<DispatchObject>(new CDwelling);
    case 44:
        return Ref<DispatchObject>(new CBalcony);
    case 50:
        return Ref<DispatchObject>(new CBanister);
    // Views and annotations.
    case 19:
        return Ref<DispatchObject>(new CGuide);
    case 20:
        return Ref<DispatchObject>(new CLabeling);
    case 21:
        return Ref<DispatchObject>(new CDimension);
    case 26:
        return Ref<DispatchObject>(new CCut);
    case 27:
        return Ref<DispatchObject>(new CCutView);
    case 34:
        return Ref<DispatchObject>(new CViewObject);
    default:
        return {};
    }
}

} // namespace

void RegisterWrapperClasses() { SetWrapperClassFactory(&NewObjectOfKind); }

} // namespace dmconn

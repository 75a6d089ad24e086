! A user program of the numbered object routines: a line's font set and
! read by name (zy502m, zy502a into a CHARACTER(32)), and the saved part
! walked by the part-file reader (zy5090, zy5094, zy5096 with its two
! hidden lengths, zy5091), and a view moved within a layout (zy6465 and
! zy6461 with their two hidden lengths, read back through zq6472, zq6462).  Built twice, as legacy_strings.F90 is: against
! the earliest level with the compiler's trailing underscore, and against
! the current level with -fno-underscoring.  The session, the part, the
! line and its attribute come from the C interface through bind(C).
program legacy_objects
  use iso_c_binding, only: c_int, c_char, c_double, c_null_char, c_ptr, c_loc
  implicit none
  type, bind(C) :: attr_value
    integer(c_int) :: type
    type(c_ptr) :: string
  end type
  interface
    integer(c_int) function zy_initialize() bind(C, name='ZY_initialize')
      import :: c_int
    end function
    integer(c_int) function zy_terminate() bind(C, name='ZY_terminate')
      import :: c_int
    end function
    integer(c_int) function zy_part_new(name, units, part) bind(C, name='ZY_PART_new')
      import :: c_int, c_char
      character(kind=c_char), dimension(*) :: name
      integer(c_int), value :: units
      integer(c_int) :: part
    end function
    integer(c_int) function zy_part_save() bind(C, name='ZY_PART_save')
      import :: c_int
    end function
    integer(c_int) function zy_part_close_all() bind(C, name='ZY_PART_close_all')
      import :: c_int
    end function
    integer(c_int) function zy_curve_create_line(coords, line) bind(C, name='ZY_CURVE_create_line')
      import :: c_int, c_double
      real(c_double), dimension(6) :: coords
      integer(c_int) :: line
    end function
    integer(c_int) function zy_obj_set_name(object, name) bind(C, name='ZY_OBJ_set_name')
      import :: c_int, c_char
      integer(c_int), value :: object
      character(kind=c_char), dimension(*) :: name
    end function
    integer(c_int) function zy_attr_assign(object, title, value) bind(C, name='ZY_ATTR_assign')
      import :: c_int, c_char, attr_value
      integer(c_int), value :: object
      character(kind=c_char), dimension(*) :: title
      type(attr_value), value :: value
    end function
    integer(c_int) function zq6460(layout, canned, views, option, scale) bind(C, name='zq6460')
      import :: c_int, c_char, c_double
      character(kind=c_char), dimension(*) :: layout
      integer(c_int), value :: canned
      character(kind=c_char), dimension(31, *) :: views
      integer(c_int), value :: option
      real(c_double), value :: scale
    end function
    integer(c_int) function zq6462(layout, view, bounds) bind(C, name='zq6462')
      import :: c_int, c_char, c_double
      character(kind=c_char), dimension(*) :: layout, view
      real(c_double), dimension(4) :: bounds
    end function
    integer(c_int) function zq6472(layout, count) bind(C, name='zq6472')
      import :: c_int, c_char
      character(kind=c_char), dimension(*) :: layout
      integer(c_int) :: count
    end function
  end interface
  external :: zy502a, zy502m, zy5090, zy5091, zy5094, zy5096, zy6461, zy6465
  integer(c_int) :: part, line, status, rc
  integer :: failures, found, index, unit
  real(c_double) :: coords(6)
  character(len=32) :: font
  character(len=64) :: name
  character(len=20) :: title
  character(len=40) :: value
  character(kind=c_char, len=16), target :: text
  type(attr_value) :: attr

  failures = 0
  call check(zy_initialize() == 0, 'ZY_initialize', failures)
  write (name, '(A, I0, A)') '/tmp/zy_fortran_objects_', getpid(), '.prt'
  part = 0
  status = zy_part_new(trim(name) // c_null_char, 1, part)
  call check(status == 0 .and. part /= 0, 'ZY_PART_new', failures)

  ! --- Line fonts by name -------------------------------------------------
  coords = (/ 0d0, 0d0, 0d0, 10d0, 0d0, 0d0 /)
  line = 0
  rc = zy_curve_create_line(coords, line)
  call check(rc == 0 .and. line /= 0, 'ZY_CURVE_create_line', failures)
  call zy502m(line, 'CENTERLINE')
  font = repeat('x', len(font))
  call zy502a(line, font)
  call check(font == 'CENTERLINE', 'zy502a reads CENTERLINE into 32 characters, blank-padded', failures)
  call zy502m(line, 'NO SUCH FONT')
  call zy502a(line, font)
  call check(font == 'CENTERLINE', 'zy502m of an unknown name changes nothing', failures)

  ! --- Views: the layout routines' checks go in check_views ----------------
  call check_views(failures)

  ! --- The part-file reader ------------------------------------------------
  rc = zy_obj_set_name(line, 'EDGE_1' // c_null_char)
  text = 'aluminium' // c_null_char
  attr%type = 5
  attr%string = c_loc(text)
  rc = zy_attr_assign(line, 'MATERIAL' // c_null_char, attr)
  call check(rc == 0, 'ZY_ATTR_assign', failures)
  call check(zy_part_save() == 0, 'ZY_PART_save', failures)
  call check(zy_part_close_all() == 0, 'ZY_PART_close_all', failures)

  status = -1
  call zy5090(name, 0, status)
  call check(status == 0, 'zy5090 opens the part file', failures)
  found = 0
  call zy5094(found, 3, status)
  call check(status == 0 .and. found == 1, 'zy5094 finds the line', failures)
  index = 0
  title = repeat('x', len(title))
  value = repeat('x', len(value))
  call zy5096(index, title, value, status)
  call check(status == 0 .and. index == 1, 'zy5096: the first attribute', failures)
  call check(title == 'MATERIAL' .and. value == 'aluminium', 'zy5096 title and value, blank-padded', failures)
  call zy5096(index, title, value, status)
  call check(status == 0 .and. index == 0 .and. title == ' ' .and. value == ' ', &
             'zy5096 after the last: index 0, blanks', failures)
  call zy5094(found, 3, status)
  call check(status == 0 .and. found == 0, 'zy5094 after the last line', failures)
  call zy5091(status)
  call check(status == 0, 'zy5091 closes', failures)

  status = zy_terminate()
  open (newunit=unit, file=trim(name), status='old', iostat=rc)
  if (rc == 0) close (unit, status='delete')
  if (failures > 0) then
    print '(I0, A)', failures, ' checks failed'
    stop 1
  end if
  print '(A)', 'all Fortran checks passed'

contains

  ! A layout of two halves (canned layout 2: FRONT and RIGHT) made through
  ! the C form; RIGHT taken out and TOP put in its half with the fixed-length
  ! forms, the names blank-padded in longer variables.
  subroutine check_views(failures)
    integer, intent(inout) :: failures
    character(kind=c_char) :: defaults(31, 2)
    character(len=24) :: layout
    character(len=40) :: view
    real(c_double) :: bounds(4), got(4)
    integer(c_int) :: status, count
    defaults = c_null_char
    call check(zq6460('FORTRAN_HALVES' // c_null_char, 2, defaults, 1, 1d0) == 0, &
               'zq6460 makes a layout of two halves', failures)
    layout = 'FORTRAN_HALVES'
    view = 'RIGHT'
    status = -1
    call zy6465(layout, view, status)
    call check(status == 0, 'zy6465 removes RIGHT', failures)
    bounds = (/ 0.5d0, 0d0, 1d0, 1d0 /)
    view = 'top'
    status = -1
    call zy6461(layout, view, bounds, status)
    call check(status == 0, 'zy6461 adds TOP in the right half', failures)
    count = 0
    status = zq6472('FORTRAN_HALVES' // c_null_char, count)
    call check(status == 0 .and. count == 2, 'zq6472: two views', failures)
    got = -1
    status = zq6462('FORTRAN_HALVES' // c_null_char, 'TOP' // c_null_char, got)
    call check(status == 0 .and. all(abs(got - bounds) < 1d-12), 'zq6462: TOP where zy6461 put it', failures)
    status = -1
    call zy6461(layout, 'NO_SUCH_VIEW', bounds, status)
    call check(status == 1, 'zy6461 of an unknown view: 1', failures)
  end subroutine

  subroutine check(ok, what, failures)
    logical, intent(in) :: ok
    character(len=*), intent(in) :: what
    integer, intent(inout) :: failures
    if (.not. ok) then
      print '(2A)', 'FAILED: ', what
      failures = failures + 1
    end if
  end subroutine

end program legacy_objects

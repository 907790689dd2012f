// Who the order is for: found by mobile number (loyalty points, wallet, past
// favourites), or saved as a new customer; for delivery, where it goes.
import { useQuery, useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { cloudApi } from '../../../cloud/cloudApi';
import type { Customer } from '../../../cloud/api/crm';
import { reportMutationError } from '../../../cloud/errors';
import type { MenuIndex } from '../../../cloud/outlet/menuIndex';
import type { OutletData, OutletMenuItem } from '../../../cloud/outlet/outletRecords';
import { crmKeys, customerLookupQuery } from '../../../cloud/queries/serviceQueries';
import type { Order } from '../../../cloud/records/orderRecords';
import { Dialog } from '../../../components/Dialog';
import type { StoredCartDraft } from '../../cart/cartDrafts';
import { canSubmitCustomer, chooseCustomer, chosenAddress, type CustomerForm, type CustomerLookup } from './customerChoice';
import { CustomerProfile } from './CustomerProfile';
import type { HeaderChange } from './editorDialogTypes';
import { FormActions } from './FormActions';
import { headerValues } from './orderHeader';
import { formatPhone, normalisePhone, PHONE_FIELD_MAX_LENGTH, phoneProblem } from '../../../components/phoneNumber';
import { TextField } from './TextField';
import { useHeaderChange } from './useHeaderChange';

export const NAME_MAX_LENGTH = 80;
export const ADDRESS_MAX_LENGTH = 160;
export const LANDMARK_MAX_LENGTH = 80;
export const PINCODE_MAX_LENGTH = 6;

export interface CustomerDialogProps {
  order: Order | null;
  draft: StoredCartDraft;
  outlet: OutletData;
  index: MenuIndex;
  changeHeader(change: HeaderChange): Promise<void>;
  addDish(dish: OutletMenuItem): void;
  onClose(): void;
}

const digitsOnly = (typed: string) => typed.replace(/\D/g, '');

function useCustomerLookup(phone: string | null): CustomerLookup {
  const query = useQuery({ ...customerLookupQuery(phone ?? ''), enabled: phone !== null });
  if (phone === null) return { state: 'none' };
  if (query.data) return { state: 'found', customer: query.data };
  if (query.data === null) return { state: 'new' };
  return query.isError ? { state: 'failed' } : { state: 'loading' };
}

export function CustomerDialog({ order, draft, outlet, index, changeHeader, addDish, onClose }: CustomerDialogProps) {
  const current = headerValues(order, draft);
  const delivery = current.orderType === 'DIRECT_DELIVERY';
  const queryClient = useQueryClient();
  const [phoneText, setPhoneText] = useState(current.customer?.phone ? formatPhone(current.customer.phone) : '');
  const [name, setName] = useState(current.customer?.name ?? '');
  const [addressLine, setAddressLine] = useState(current.deliveryAddress?.line1 ?? '');
  const [landmark, setLandmark] = useState(current.deliveryAddress?.landmark ?? '');
  const [pincode, setPincode] = useState(current.deliveryAddress?.pincode ?? '');
  const phone = normalisePhone(phoneText);
  const lookup = useCustomerLookup(phone);
  const form: CustomerForm = { phone, name, addressLine, landmark, pincode };

  const saveCustomer = async (number: string, typedName: string | null): Promise<Customer> => {
    const saved = await cloudApi.crm.createCustomer(number, typedName);
    queryClient.setQueryData(crmKeys.customerLookup(number), saved);
    return saved;
  };

  const { busy, run } = useHeaderChange(changeHeader, onClose);
  const submit = () =>
    run(async (): Promise<HeaderChange> => {
      const customer = await chooseCustomer(form, lookup, { save: saveCustomer, report: (error) => reportMutationError(error) });
      return delivery ? { customer, deliveryAddress: chosenAddress(form, current.deliveryAddress) } : { customer };
    });

  return (
    <Dialog
      title="Customer"
      description="Type the mobile number to find loyalty points and past favourites."
      onClose={onClose}
      closeDisabled={busy}
      footer={
        <FormActions
          busy={busy}
          aside={current.customer ? { label: 'Remove', onClick: () => void run(() => ({ customer: null })) } : null}
          primary={{
            label: lookup.state === 'found' ? 'Use this customer' : 'Save customer',
            disabled: !canSubmitCustomer(form, lookup, delivery),
            onClick: () => void submit(),
          }}
        />
      }
    >
      <TextField
        label="Mobile number"
        type="tel"
        inputMode="tel"
        placeholder="98765 43210"
        value={phoneText}
        maxCharacters={PHONE_FIELD_MAX_LENGTH}
        required={delivery}
        disabled={busy}
        problem={phoneProblem(phoneText)}
        onChange={setPhoneText}
      />
      {lookup.state === 'found' ? (
        <CustomerProfile customer={lookup.customer} index={index} timezone={outlet.outlet.timezone} onAddDish={addDish} />
      ) : null}
      {lookup.state === 'new' ? <p className="editor-dialog__note">New customer. Add a name and save.</p> : null}
      <TextField label="Name" value={name} maxCharacters={NAME_MAX_LENGTH} disabled={busy} onChange={setName} />
      {delivery ? (
        <>
          <TextField
            label="Delivery address"
            placeholder="Flat, building, street"
            value={addressLine}
            maxCharacters={ADDRESS_MAX_LENGTH}
            required
            disabled={busy}
            onChange={setAddressLine}
          />
          <TextField label="Landmark" value={landmark} maxCharacters={LANDMARK_MAX_LENGTH} disabled={busy} onChange={setLandmark} />
          <TextField
            label="PIN code"
            inputMode="numeric"
            value={pincode}
            maxCharacters={PINCODE_MAX_LENGTH}
            clean={digitsOnly}
            disabled={busy}
            onChange={setPincode}
          />
        </>
      ) : null}
    </Dialog>
  );
}
